// A linear animation of named numeric properties of one target, from their start values to
// given end values over a duration in seconds.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vyx/Fields.h"
#include "vyx/Updateable.h"

namespace vyx::tween {

class Tween : public Updateable, public std::enable_shared_from_this<Tween> {
 public:
  static constexpr const char* CLASS_PATH = "vyx.tween.Tween";

  // target may be null: reads give nothing, writes are skipped, callbacks still run.
  Tween(std::shared_ptr<Fields> target, std::shared_ptr<Record> fromProps, std::shared_ptr<Record> toProps,
        double totalTime);

  Tween& then(std::function<void()> callback);
  Tween& onUpdate(std::function<void(double)> callback);
  void setValues(double k);
  void update(double dt) override;
  bool get_done() const { return _done; }

  std::shared_ptr<Fields> target;
  std::shared_ptr<Record> fromProps;
  std::shared_ptr<Record> toProps;
  double totalTime;
  double time = 0.0;
  std::vector<std::string> props;
  std::function<void()> doneCb;
  std::function<void(double)> updateCb;

 private:
  bool _done = false;
};

}  // namespace vyx::tween
