/*
 * Checks that components register under unique names and, through their registrars, set channel
 * handlers and add delegates for top-level window messages. The delegates of all registrars form
 * one sequence: an offered message goes to them in the order they were added until one returns a
 * value. The tests log who was asked, so both the order and the stopping point are checked.
 */
#include "portable/core/registrar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv {
namespace {

class RegistrarTest : public ::testing::Test {
 protected:
  ManualClock clock;
  Scheduler scheduler{clock};
  Channels channels{scheduler};
  // Built on the channels above, so it must be declared after them.
  Registrars registrars{channels};
};

TEST_F(RegistrarTest, EachNameOnceAndNotEmpty) {
  Result<Registrar*> window = registrars.Register("window-manager");
  ASSERT_TRUE(window.ok());
  EXPECT_EQ(window.value()->name(), "window-manager");
  const Result<Registrar*> again = registrars.Register("window-manager");
  ASSERT_FALSE(again.ok());
  EXPECT_NE(again.error().message.find("\"window-manager\""), std::string::npos);
  EXPECT_FALSE(registrars.Register("").ok());
  EXPECT_TRUE(registrars.Register("url-launcher").ok());
}

TEST_F(RegistrarTest, ChannelHandlerSetThroughTheRegistrarServesCalls) {
  Registrar* registrar = registrars.Register("url-launcher").value();
  ASSERT_TRUE(registrar->SetChannelHandler("kestrov/url", [](const std::string&, const Value&, Reply reply) {
    reply.Success(true);
  }).ok());
  EXPECT_TRUE(channels.HasHandler("kestrov/url"));
  // The registrar passes on the rule of one handler per channel, even when the same registrar asks
  // twice.
  EXPECT_FALSE(registrar->SetChannelHandler("kestrov/url", [](const std::string&, const Value&, Reply) {}).ok());
}

TEST_F(RegistrarTest, DelegatesAreAskedInOrderUntilOneHandles) {
  Registrar* first = registrars.Register("first").value();
  Registrar* second = registrars.Register("second").value();
  std::vector<std::string> asked;
  // Added before the delegate of the registrar that was registered first, so the order of adding
  // can be told from the order of registering. It answers 7 for message 0x24 and otherwise passes.
  second->AddTopLevelDelegate([&](std::uintptr_t window, std::uint32_t message, std::uintptr_t, std::intptr_t) {
    asked.push_back("second");
    EXPECT_EQ(window, 0x1234u);
    return message == 0x24 ? std::optional<std::intptr_t>(7) : std::nullopt;
  });
  const DelegateId removable = first->AddTopLevelDelegate([&](auto...) {
    asked.push_back("first");
    return std::optional<std::intptr_t>();
  });

  EXPECT_EQ(registrars.OfferTopLevelMessage(0x1234, 0x24, 0, 0), std::optional<std::intptr_t>(7));
  EXPECT_EQ(asked, (std::vector<std::string>{"second"})) << "the delegate added first answers first";

  asked.clear();
  // With 0x4A the delegate asked first returns nothing, so the offer moves on to the next and ends
  // without a result.
  EXPECT_EQ(registrars.OfferTopLevelMessage(0x1234, 0x4A, 0, 0), std::nullopt);
  EXPECT_EQ(asked, (std::vector<std::string>{"second", "first"}));

  second->RemoveTopLevelDelegate(removable);  // not second's: nothing happens
  first->RemoveTopLevelDelegate(removable);
  asked.clear();
  EXPECT_EQ(registrars.OfferTopLevelMessage(0x1234, 0x4A, 0, 0), std::nullopt);
  EXPECT_EQ(asked, (std::vector<std::string>{"second"}));
}

TEST_F(RegistrarTest, DelegateRemovingAnotherDuringAnOfferStopsItBeingAsked) {
  Registrar* registrar = registrars.Register("links").value();
  std::vector<std::string> asked;
  // Declared ahead of the first delegate, which captures it by reference; the real id is filled in
  // below, before any message is offered.
  DelegateId later = 0;
  registrar->AddTopLevelDelegate([&](auto...) {
    asked.push_back("remover");
    registrar->RemoveTopLevelDelegate(later);
    // Adding to the sequence while it is being walked must be harmless, and the newcomer must not
    // be asked during the current offer.
    registrar->AddTopLevelDelegate([&](auto...) {
      asked.push_back("added meanwhile");
      return std::optional<std::intptr_t>();
    });
    return std::optional<std::intptr_t>();
  });
  later = registrar->AddTopLevelDelegate([&](auto...) {
    asked.push_back("removed");
    return std::optional<std::intptr_t>();
  });
  EXPECT_EQ(registrars.OfferTopLevelMessage(1, 2, 3, 4), std::nullopt);
  // The removed delegate was still ahead in this same offer, so removal takes effect immediately
  // and not just from the next message on.
  EXPECT_EQ(asked, (std::vector<std::string>{"remover"}));
}

}  // namespace
}  // namespace kv
