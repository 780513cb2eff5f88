#include <Engine/Object.h>

namespace Engine {

Object::Object() : controlBlock_(std::make_shared<detail::ControlBlock>()) { controlBlock_->object = this; }

Object::~Object() { controlBlock_->object = nullptr; }

}  // namespace Engine
