/*
 * Keeps the installed backend in a function-local static; backend() puts a headless one there on
 * first use, or after setBackend(nullptr), and getTimer forwards to it.
 */
#include "framework/Backend.h"

#include "framework/HeadlessBackend.h"

namespace framework {

namespace {

std::shared_ptr<Backend>& installed() {
  static std::shared_ptr<Backend> backend;
  return backend;
}

}  // namespace

void setBackend(std::shared_ptr<Backend> backend) { installed() = std::move(backend); }

Backend& backend() {
  auto& current = installed();
  if (!current) current = std::make_shared<HeadlessBackend>();
  return *current;
}

int32_t getTimer() { return backend().getTimer(); }

}  // namespace framework
