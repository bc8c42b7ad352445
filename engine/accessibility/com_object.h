#pragma once
// IUnknown for the accessibility objects: one reference count, one QueryInterface. Each
// object answers a fixed set of interfaces for its whole life (COM's rule), whatever the
// tree it reads says at the moment of the question. Every object is counted while it
// lives, so that tests and the leak check can see that clients' walks leave none behind.
#include <windows.h>
#include <unknwn.h>

#include <atomic>
#include <cstddef>
#include <tuple>

namespace kv::win32 {

// How many accessibility objects live in this process.
std::size_t LiveAccessibilityObjects();

namespace detail {
void CountObject(int change);
}  // namespace detail

template <typename... Interfaces>
class ComObject : public Interfaces... {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) final {
    if (object == nullptr) return E_POINTER;
    *object = riid == IID_IUnknown ? Identity() : Interface(riid);
    if (*object != nullptr) {
      static_cast<IUnknown*>(*object)->AddRef();
      return S_OK;
    }
    *object = TearOff(riid);
    return *object != nullptr ? S_OK : E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() final { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() final {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

 protected:
  ComObject() { detail::CountObject(1); }
  virtual ~ComObject() { detail::CountObject(-1); }

  // The object's interface `riid` names, or null: the same answer for every call.
  virtual void* Interface(REFIID riid) = 0;
  // An interface served by an object of its own, made for each question and holding the
  // caller's reference (an enumerator with a cursor of its own); its IUnknown is this one's.
  virtual void* TearOff(REFIID) { return nullptr; }
  // The one IUnknown every interface of the object leads back to.
  virtual void* Identity() {
    return static_cast<IUnknown*>(static_cast<std::tuple_element_t<0, std::tuple<Interfaces...>>*>(this));
  }

 private:
  std::atomic<ULONG> references_{1};  // the creator's
};

}  // namespace kv::win32
