#pragma once
// Base of everything that lives in the object tree, and the handle that knows when it is gone.
#include <memory>
#include <string>
#include <utility>

namespace engine {

class Object;

// Shared between an object and every handle to it; cleared the moment the object is destroyed.
struct LifeToken {
  Object* object = nullptr;
};

class Object {
 public:
  Object() : token_(std::make_shared<LifeToken>(LifeToken{this})) {}
  virtual ~Object() { token_->object = nullptr; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  // True once Destroy was asked for; the object stays usable until the end of the frame.
  bool destroyRequested() const { return destroyRequested_; }

  const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }

 protected:
  std::string name_;
  bool destroyRequested_ = false;

 private:
  friend class Engine;
  std::shared_ptr<LifeToken> token_;
};

// A handle that outlives its object safely: get() is null once the object has been destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : token_(object ? object->lifeToken() : nullptr), object_(object) {}
  template <class U>
  Ref(const Ref<U>& other) : token_(other.token()), object_(other.get()) {
    if (!object_) token_.reset();
  }

  T* get() const { return token_ && token_->object ? object_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool alive() const { return get() != nullptr; }
  // Two handles are the same when they were taken from the same object, gone or not.
  bool operator==(const Ref& other) const { return token_ == other.token_; }
  bool operator==(const T* other) const { return get() == other; }

  const std::shared_ptr<LifeToken>& token() const { return token_; }
  T* rawUnchecked() const { return object_; }

 private:
  std::shared_ptr<LifeToken> token_;
  T* object_ = nullptr;
};

}  // namespace engine
