#include "platform/graphics_presenter.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/graphics_test_pictures.h"
#include "platform/picture_encoders.h"
#include "platform/present_braille.h"
#include "platform/present_kitty.h"
#include "platform/present_sixel.h"

namespace platform {
namespace {

// The terminal as two pipes: answers waiting to be read, and everything the presenter wrote.
class PipeTerminal {
 public:
  PipeTerminal() {
    EXPECT_EQ(pipe(answers_), 0);
    EXPECT_EQ(pipe(written_), 0);
    fcntl(written_[1], F_SETPIPE_SZ, 1 << 20);  // a whole picture fits without a reader
    fcntl(written_[0], F_SETFL, O_NONBLOCK);
  }
  ~PipeTerminal() {
    for (int fd : {answers_[0], answers_[1], written_[0], written_[1]}) close(fd);
  }
  int in() const { return answers_[0]; }
  int out() const { return written_[1]; }
  void answer(const std::string& s) { ASSERT_EQ(write(answers_[1], s.data(), s.size()), ssize_t(s.size())); }
  std::string written() {
    std::string all;
    char buf[65536];
    ssize_t n;
    while ((n = read(written_[0], buf, sizeof buf)) > 0) all.append(buf, n);
    return all;
  }

 private:
  int answers_[2];
  int written_[2];
};

const GraphicsEnvironment kXterm{nullptr, nullptr, nullptr, "xterm-256color"};

TEST(GraphicsPresenter, TextPresenterDrawsOnceAndAgainOnlyForAChangeOrANewPlace) {
  PipeTerminal t;
  GraphicsPresenter p(t.in(), t.out(), picture_encoders(), {"text", nullptr, nullptr, "xterm"});
  Framebuffer fb = sample_chart();
  GraphicsPlace place{3, 10, 31, 100, 256};
  p.present(fb, place);
  EXPECT_EQ(p.presenter(), Presenter::kText);
  EXPECT_TRUE(p.showing());
  EXPECT_EQ(t.written(), braille_sequence(braille_cells(fb), 3, 10, 256));  // no question was asked

  p.present(fb, place);
  EXPECT_EQ(t.written(), "");
  set_pixel(fb, 0, 0, 15);
  ++fb.generation;
  p.present(fb, place);
  EXPECT_EQ(t.written(), braille_sequence(braille_cells(fb), 3, 10, 256));

  p.redraw({0, 0, 25, 80, 8});  // after a resize
  EXPECT_EQ(t.written(), braille_sequence(braille_cells(fb), 0, 0, 8));
  p.end();
  EXPECT_FALSE(p.showing());
  p.redraw({0, 0, 25, 80, 8});
  EXPECT_EQ(t.written(), "");  // nothing shown, nothing to draw again
}

TEST(GraphicsPresenter, AsksOnceAndShowsKittyPicturesWhenTheTerminalSaysSo) {
  PipeTerminal t;
  GraphicsPresenter p(t.in(), t.out(), picture_encoders(), kXterm);
  t.answer("\033_Gi=31;OK\033\\\033[?62;22cy");
  Framebuffer fb = sample_chart();
  p.present(fb, {2, 5, 30, 90, 256});
  EXPECT_EQ(p.presenter(), Presenter::kKitty);
  EXPECT_EQ(p.typed, "y");  // typed during the question, kept for the key reader
  std::string question = "\0337" + graphics_question(true) + "\0338";
  EXPECT_EQ(t.written(), question + "\0337\033[3;6H" + kitty_show(fb, 80, 25, nullptr) + "\0338");

  p.end();
  EXPECT_EQ(t.written(), kitty_delete());
  ++fb.generation;
  p.present(fb, {2, 5, 30, 90, 256});  // the next chart: no second question
  EXPECT_EQ(t.written(), "\0337\033[3;6H" + kitty_show(fb, 80, 25, nullptr) + "\0338");
  p.redraw({0, 0, 25, 80, 256});  // the old picture goes before the new one is placed
  EXPECT_EQ(t.written(), "\0337\033[1;1H" + kitty_delete() + kitty_show(fb, 80, 25, nullptr) + "\0338");
  p.conceal();  // a terminal too small for the area
  EXPECT_EQ(t.written(), kitty_delete());
  EXPECT_TRUE(p.showing());
}

TEST(GraphicsPresenter, SixelUsesTheAnsweredCellSizeAndLeavesTheLastLineFree) {
  PipeTerminal t;
  GraphicsPresenter p(t.in(), t.out(), picture_encoders(), kXterm);  // a pipe has no pixel size: the answer counts
  t.answer("\033[6;16;8t\033[?62;4c");
  Framebuffer fb = sample_chart();
  p.present(fb, {0, 0, 25, 80, 16});
  EXPECT_EQ(p.presenter(), Presenter::kSixel);
  std::string image = sixel_image(fb, sixel_area(8, 16, 80, 24, fb.width, fb.height));
  // The area blanked in the picture's background first, then the image over it.
  std::string blanked;
  for (int r = 1; r <= 25; ++r) blanked += "\033[" + std::to_string(r) + ";1H\033[0;40m" + std::string(80, ' ');
  std::string question = "\0337" + graphics_question(true) + "\0338";
  EXPECT_TRUE(t.written() == question + "\0337" + blanked + "\033[0m\033[1;1H" + image + "\0338");

  ++fb.generation;
  fb.palette[0] = 1;  // a blue background
  p.present(fb, {2, 0, 30, 80, 16});  // room below the area: the picture fills all 25 rows
  std::string out = t.written();
  EXPECT_EQ(out.rfind("\0337\033[3;1H\033[0;44m", 0), 0u);
  EXPECT_NE(out.find("\033[0m\033[3;1H" + sixel_image(fb, sixel_area(8, 16, 80, 25, fb.width, fb.height)) + "\0338"), std::string::npos);
}

TEST(GraphicsPresenter, SixelKeepsWithinTheLargestImageTheTerminalTakes) {
  PipeTerminal t;
  GraphicsPresenter p(t.in(), t.out(), picture_encoders(), kXterm);
  t.answer("\033[6;27;13t\033[?2;0;1000;675S\033[?63;4c");  // xterm with a large font
  Framebuffer fb = sample_chart();
  p.present(fb, {0, 0, 30, 80, 16});
  const std::string out = t.written();
  EXPECT_NE(out.find(sixel_image(fb, sixel_area(13, 27, 80, 25, fb.width, fb.height, 1000, 675))), std::string::npos);
  EXPECT_NE(out.find("\033Pq\"1;1;1000;672"), std::string::npos);
}

TEST(GraphicsPresenter, AWindowTooSmallForThePictureShowsBrailleAndSaysWhyOnce) {
  PipeTerminal t;
  GraphicsPresenter p(t.in(), t.out(), picture_encoders(), kXterm);
  t.answer("\033[4;325;480t\033[?63;4c");  // xterm's default font tells only its 480 x 325 text area
  Framebuffer fb = sample_chart();
  p.present(fb, {0, 0, 25, 80, 16});
  EXPECT_EQ(p.presenter(), Presenter::kSixel);
  const std::string notice = "the window is too small for the picture: a larger font or window shows it";
  std::string out = t.written();
  EXPECT_EQ(out.find("\033Pq"), std::string::npos);  // no squeezed image
  EXPECT_NE(out.find("\u28ff"), std::string::npos);
  EXPECT_NE(out.find(notice), std::string::npos);
  p.end();
  ++fb.generation;
  p.present(fb, {0, 0, 25, 80, 16});  // the next chart: braille again, said once is enough
  out = t.written();
  EXPECT_EQ(out, braille_sequence(braille_cells(fb), 0, 0, 16));
}

TEST(GraphicsPresenter, KittyShowsThePictureAtItsWholeScaleWhenTheCellIsKnown) {
  PipeTerminal t;
  GraphicsPresenter p(t.in(), t.out(), picture_encoders(), kXterm);
  t.answer("\033_Gi=31;OK\033\\\033[6;20;10t\033[?62;22c");
  Framebuffer fb = sample_chart();
  p.present(fb, {0, 0, 25, 80, 256});
  const SixelArea area = sixel_area(10, 20, 80, 25, fb.width, fb.height);
  const std::string out = t.written();
  EXPECT_NE(out.find("\0337\033[1;1H" + kitty_show(fb, 80, 25, &area) + "\0338"), std::string::npos);
  EXPECT_EQ(out.find(",c=80,r=25,"), std::string::npos);  // shown pixel for pixel, not fitted by the terminal
}

TEST(GraphicsPresenter, ATerminalThatDoesNotAnswerGetsTheTextPresenter) {
  PipeTerminal t;
  GraphicsPresenter p(t.in(), t.out(), picture_encoders(), kXterm);
  p.answer_timeout_ms = 50;
  p.present(sample_chart(), {0, 0, 25, 80, 8});
  EXPECT_EQ(p.presenter(), Presenter::kText);
  std::string out = t.written();
  EXPECT_EQ(out.rfind("\0337" + graphics_question(true) + "\0338", 0), 0u);
  EXPECT_NE(out.find("\u28ff"), std::string::npos);  // braille follows
}

TEST(GraphicsPresenter, InsideTmuxNothingIsAsked) {
  PipeTerminal t;
  GraphicsPresenter p(t.in(), t.out(), picture_encoders(), {nullptr, "/tmp/tmux-0/default,1,0", nullptr, "screen"});
  p.present(sample_chart(), {0, 0, 25, 80, 8});
  EXPECT_EQ(p.presenter(), Presenter::kText);
  EXPECT_EQ(t.written().find("\033[c"), std::string::npos);
}

// A program without an encoder shows that kind of picture as text: with none it never asks the terminal.
TEST(GraphicsPresenter, AMissingEncoderMeansTextPictures) {
  const PictureEncoders all = picture_encoders();
  const PictureEncoders sixel_only{nullptr, all.sixel};
  struct Case {
    const char* name;
    PictureEncoders encoders;
    const char* setting;  // ZELMARO_GRAPHICS
    const char* answer;   // what the terminal answers, if asked
    bool asks;
    Presenter shown;
  };
  const Case cases[] = {
      {"none, kitty terminal", PictureEncoders{}, nullptr, "\033_Gi=31;OK\033\\\033[?62;4c", false, Presenter::kText},
      {"none, kitty named", PictureEncoders{}, "kitty", "", false, Presenter::kText},
      {"none, sixel named", PictureEncoders{}, "sixel", "", false, Presenter::kText},
      {"sixel only, kitty terminal", sixel_only, nullptr, "\033_Gi=31;OK\033\\\033[?62;4c", true, Presenter::kText},
      {"sixel only, sixel terminal", sixel_only, nullptr, "\033[6;16;8t\033[?62;4c", true, Presenter::kSixel},
  };
  for (const Case& c : cases) {
    PipeTerminal t;
    GraphicsPresenter p(t.in(), t.out(), c.encoders, {c.setting, nullptr, nullptr, "xterm-256color"});
    p.answer_timeout_ms = 50;
    t.answer(c.answer);
    Framebuffer fb = sample_chart();
    p.present(fb, {0, 0, 25, 80, 256});
    EXPECT_EQ(p.presenter(), c.shown) << c.name;
    const std::string out = t.written();
    EXPECT_EQ(out.find("\033[c") != std::string::npos, c.asks) << c.name;
    if (c.shown == Presenter::kText) {
      EXPECT_NE(out.find(braille_sequence(braille_cells(fb), 0, 0, 256)), std::string::npos) << c.name;
    }
  }
}

}  // namespace
}  // namespace platform
