#pragma once
// Calendar date and fixed pauses; tests use the fake one.
#include <vector>

namespace platform {

struct Date {
  int year = 0;
  int month = 0;
  int day = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual void sleep(double seconds) = 0;
  virtual Date today() = 0;
  // Minutes since local midnight: the counter offers the meal of the hour.
  virtual int minute_of_day() = 0;
};

class SystemClock : public Clock {
 public:
  void sleep(double seconds) override;
  Date today() override;
  int minute_of_day() override;
};

// Returns at once and remembers every pause asked of it.
class FakeClock : public Clock {
 public:
  void sleep(double seconds) override { pauses.push_back(seconds); }
  Date today() override { return date; }
  int minute_of_day() override { return minute; }
  std::vector<double> pauses;
  Date date{1995, 3, 5};
  int minute = 8 * 60;
};

}  // namespace platform
