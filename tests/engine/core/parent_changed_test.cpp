/*
 * Checks which components hear OnTransformParentChanged when an object moves in the hierarchy. A
 * watcher on each object appends its name to one shared log, so the log shows both who was told
 * and in what order.
 */
#include <gmock/gmock.h>

#include "support/headless_engine.h"

using namespace engine;
using testing::ElementsAre;
using testing_support::HeadlessEngineTest;

namespace {

class ParentWatcher : public Component {
  public:
    ParentWatcher(std::string name, std::vector<std::string>& log)
        : name_(std::move(name)), log_(log) {}
    void OnTransformParentChanged() override { log_.push_back(name_); }

  private:
    std::string name_;
    std::vector<std::string>& log_;
};

TEST_F(HeadlessEngineTest, ReparentingTellsTheMovedSubtreeOnly) {
    std::vector<std::string> log;
    GameObject& a = scene().CreateObject("a");
    GameObject& b = scene().CreateObject("b");
    GameObject& child = scene().CreateObject("child", &b.transform());
    GameObject& grandchild = scene().CreateObject("grandchild", &child.transform());
    a.AddComponent<ParentWatcher>("a", log);
    b.AddComponent<ParentWatcher>("b", log);
    child.AddComponent<ParentWatcher>("child", log);
    grandchild.AddComponent<ParentWatcher>("grandchild", log);

    // Both the old parent b and the new parent a carry watchers, yet neither may appear in the
    // log. The moved object is expected before its descendant.
    child.transform().SetParent(&a.transform());
    EXPECT_THAT(log, ElementsAre("child", "grandchild"));
    log.clear();
    child.transform().SetParent(&a.transform());
    EXPECT_TRUE(log.empty()) << "no change, no call";

    GameObject& hidden = scene().CreateObject("hidden");
    hidden.SetActive(false);
    // The move itself makes child inactive in the hierarchy, although its own flag stays on, and
    // that is enough to silence it.
    child.transform().SetParent(&hidden.transform());
    EXPECT_TRUE(log.empty()) << "inactive objects are not told";
}

}  // namespace
