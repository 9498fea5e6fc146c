/*
 * Checks that a snapshot callback disappears along with its marker, and that reading a key takes
 * the markers queued before it.
 */
#include "platform/headless_backend.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(HeadlessSnapshots, EachLookGoesWithItsMarkerEvenWhenAMarkerIsTakenOffTheScript) {
  HeadlessBackend b;
  std::string looked;
  b.snapshot([&] { looked += "dropped "; });
  b.script.pop_back();  // a run that never reached its marker takes it off again
  Screen first;
  first.at(1, 1).ch = 'A';
  b.present(first);
  b.snapshot([&] { looked += "first "; }).key('x').snapshot().snapshot([&] { looked += "third"; }).key('y');
  EXPECT_EQ(b.read_key().keychar, 'x');
  Screen second;
  second.at(1, 1).ch = 'B';
  b.present(second);
  // Both adjacent markers are taken by this read, before y, so both keep screen B; the one without
  // a callback adds nothing to looked.
  EXPECT_EQ(b.read_key().keychar, 'y');
  EXPECT_EQ(looked, "first third");
  ASSERT_EQ(b.snapshots.size(), 3u);
  EXPECT_EQ(b.snapshots[0].at(1, 1).ch, 'A');
  EXPECT_EQ(b.snapshots[2].at(1, 1).ch, 'B');
}

}  // namespace
}  // namespace platform
