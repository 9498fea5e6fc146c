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
  // Seconds on a steady clock, to tell how long work has run.
  virtual double seconds() = 0;
};

class SystemClock : public Clock {
 public:
  void sleep(double seconds) override;
  Date today() override;
  double seconds() override;
};

// Returns at once and remembers every pause asked of it.
class FakeClock : public Clock {
 public:
  void sleep(double seconds) override {
    pauses.push_back(seconds);
    now += seconds;
  }
  Date today() override { return date; }
  // Each reading of the time moves it on by per_reading, as if work ran between two readings.
  double seconds() override { return now += per_reading; }
  std::vector<double> pauses;
  Date date{1995, 3, 5};
  double now = 0;
  double per_reading = 0;
};

}  // namespace platform
