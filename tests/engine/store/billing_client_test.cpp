// The billing stand-in seen through the client a real billing library would replace: each way a
// purchase flow ends, what it stores, and the owned-products query a start uses to restore.
#include "engine/store/billing_client.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "engine/context/app_context.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/storage/settings.h"
#include "engine/store/billing_service.h"
#include "engine/ui/button.h"

namespace lh {
namespace {

using Code = PurchaseResult::Code;

class BillingClientTest : public ::testing::Test {
protected:
    AppContext context;
    // Launches a purchase and returns its result if it ended at once.
    std::optional<Code> Launch(const std::string& product) {
        // Cleared first, so nullopt on return means that the callback has yet to run. It may fire
        // after this returns and writes to the same field.
        result.reset();
        client->LaunchPurchaseFlow(product, [this](PurchaseResult r) { result = r.code; });
        return result;
    }
    void Click(World& world, const char* name) {
        GameObject* o = world.Find(name);
        // A fatal assertion leaves only this helper, so after a missing button the calling test
        // carries on with the failure recorded.
        ASSERT_NE(o, nullptr) << name;
        o->GetComponent<Button>()->Click();
    }
    // Joins each event as "op product", so one list comparison checks the order, the count and the
    // products together.
    std::vector<std::string> StoreOps() const {
        std::vector<std::string> ops;
        for (const auto& e : trace.Of("store"))
            ops.push_back(e["op"].get<std::string>() + " " + e["product"].get<std::string>());
        return ops;
    }

    TraceRecorder trace;
    std::shared_ptr<BillingClient> client = BillingClient::Create();
    std::optional<Code> result;
};

TEST_F(BillingClientTest, BuyOwnsTheProductForGoodAndCancelOrAGoneSceneBuysNothing) {
    World world;
    world.RegisterScene(0, "A", [](World&) {});
    world.RegisterScene(1, "B", [](World&) {});
    world.LoadSceneNow("A");
    EXPECT_EQ(client->PriceOf("remove_ads"), "$1.99");

    // Cancel, then a scene change under the card: nothing bought either way.
    EXPECT_EQ(Launch("remove_ads"), std::nullopt);
    EXPECT_TRUE(BillingService::Instance().purchaseShowing());
    // The refused launch has its own callback but shares the result field, so Error stands there
    // until the cancel click below overwrites it through the first flow's callback.
    EXPECT_EQ(Launch("remove_ads"), Code::Error) << "one flow at a time";
    Click(world, "PurchaseCancelButton");
    EXPECT_EQ(result, Code::UserCancelled);
    world.Frame(1.0 / 60);
    EXPECT_EQ(world.Find("PurchaseCard"), nullptr);
    EXPECT_EQ(Launch("remove_ads"), std::nullopt);
    world.LoadScene("B");
    world.Frame(1.0 / 60);
    // Launch cleared the field, so this value was reported by the second flow when its scene went
    // away, not left over from the first cancel.
    EXPECT_EQ(result, Code::UserCancelled);
    EXPECT_FALSE(BillingService::Instance().purchaseShowing());

    // Starts with a dummy entry, so an empty list proves that the callback ran, and ran before the
    // check.
    std::vector<std::string> owned{"?"};
    client->QueryOwnedProducts([&](std::vector<std::string> ids) { owned = ids; });
    EXPECT_TRUE(owned.empty());

    EXPECT_EQ(Launch("remove_ads"), std::nullopt);
    Click(world, "PurchaseBuyButton");
    EXPECT_EQ(result, Code::Ok);
    client->QueryOwnedProducts([&](std::vector<std::string> ids) { owned = ids; });
    EXPECT_EQ(owned, std::vector<std::string>{"remove_ads"});
    EXPECT_EQ(Settings::GetInt("Owned.remove_ads"), 1) << "kept like a store account keeps it";
    EXPECT_EQ(Launch("remove_ads"), Code::ItemAlreadyOwned);
    // Three flows opened a card and each leaves a pair of events. The launches refused with Error
    // and ItemAlreadyOwned leave none.
    EXPECT_EQ(StoreOps(), (std::vector<std::string>{
                              "purchase_shown remove_ads", "purchase_cancelled remove_ads",
                              "purchase_shown remove_ads", "purchase_cancelled remove_ads",
                              "purchase_shown remove_ads", "purchase_done remove_ads"}));
}

TEST_F(BillingClientTest, FlowsThatCannotRunEndAtOnce) {
    EXPECT_EQ(Launch("remove_ads"), Code::Error) << "no world to show the card in";
    World world;
    // A world exists now, so the refusal comes from the product and not from a missing place for
    // the card.
    EXPECT_EQ(Launch("gold_coins"), Code::ItemUnavailable);
    EXPECT_EQ(client->PriceOf("gold_coins"), "");
    EXPECT_TRUE(trace.Of("store").empty());
}

}  // namespace
}  // namespace lh
