#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "win32/com_apartment.h"
#include "win32/owned_mutex.h"

namespace kv::win32 {
namespace {

// Whether COM is still initialised on this thread, and in which model: initialising again
// in the same model answers S_FALSE (and must be undone), the other model
// RPC_E_CHANGED_MODE, an uninitialised thread S_OK (undone too).
HRESULT ProbeApartment(DWORD model) {
  const HRESULT result = CoInitializeEx(nullptr, model);
  if (SUCCEEDED(result)) CoUninitialize();
  return result;
}

TEST(ComApartment, UndoesOnlyASuccessfulStart) {
  std::thread([] {
    {
      const ComApartment single(COINIT_APARTMENTTHREADED);
      EXPECT_TRUE(single.initialised());
      {
        // The other model fails on a thread that has one; leaving the scope must not undo
        // the outer apartment.
        const ComApartment multi(COINIT_MULTITHREADED);
        EXPECT_FALSE(multi.initialised());
      }
      EXPECT_EQ(ProbeApartment(COINIT_APARTMENTTHREADED), S_FALSE);
    }
    EXPECT_EQ(ProbeApartment(COINIT_MULTITHREADED), S_OK);
  }).join();
}

// True when another thread can take the mutex at once (it is free, not abandoned).
bool FreeForAnotherThread(const std::wstring& name) {
  bool free = false;
  std::thread([&] {
    const UniqueKernelHandle handle(OpenMutexW(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, name.c_str()));
    if (!handle) return;
    free = WaitForSingleObject(handle.get(), 0) == WAIT_OBJECT_0;
    if (free) ReleaseMutex(handle.get());
  }).join();
  return free;
}

TEST(OwnedMutex, TheCreatorOwnsItAndReleasesItOnTheWayOut) {
  const std::wstring name = L"Local\\kv-owned-mutex-test-" + std::to_wstring(GetCurrentProcessId());
  auto first = std::make_unique<OwnedMutex>(name.c_str());
  ASSERT_FALSE(first->failed());
  EXPECT_FALSE(first->existed());
  EXPECT_FALSE(FreeForAnotherThread(name));

  // A second opener finds it and owns nothing: its end leaves the creator's hold alone.
  auto second = std::make_unique<OwnedMutex>(name.c_str());
  EXPECT_TRUE(second->existed());
  second.reset();
  EXPECT_FALSE(FreeForAnotherThread(name));

  // The creator's end releases it while this thread lives on; a handle kept elsewhere
  // sees it free rather than abandoned.
  const UniqueKernelHandle keep(OpenMutexW(SYNCHRONIZE, FALSE, name.c_str()));
  first.reset();
  EXPECT_TRUE(FreeForAnotherThread(name));
}

}  // namespace
}  // namespace kv::win32
