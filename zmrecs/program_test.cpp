#include "zmrecs/program.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "zmrecs/recs_test_rig.h"

namespace zmrecs {
namespace {

using zmrecs_testing::RecsRig;

TEST(ZmrecsProgram, WithoutAHandoffFileItRefusesAndEndsToTheShell) {
  RecsRig t;
  t.keys().type(" ");
  EXPECT_EQ(t.run(), "ended");
  EXPECT_TRUE(t.starter.started.empty());
  EXPECT_FALSE(testing_rig::exists("temp1.dat"));
}

TEST(ZmrecsProgram, AnUnacceptableNameLeavesTheHandoffForTheMainProgram) {
  RecsRig t;
  t.handoff(2, "../X");
  const std::string before = testing_rig::read_bytes("temp1.dat");
  t.keys().type(" ");
  EXPECT_EQ(t.run(), "started zelmaro");
  EXPECT_EQ(testing_rig::read_bytes("temp1.dat"), before);
}

TEST(ZmrecsProgram, AFailureShowsTheErrorScreenAndStillHandsBack) {
  RecsRig t;
  t.handoff(2);
  std::filesystem::create_directory("ANNE.ZMR");  // cannot be read as a file
  t.keys().type(" ");
  EXPECT_EQ(t.run(), "started zelmaro");
  EXPECT_TRUE(t.shows("Error #"));
  EXPECT_EQ(testing_rig::read_lines_of("temp1.dat").back(), "2");
}

}  // namespace
}  // namespace zmrecs
