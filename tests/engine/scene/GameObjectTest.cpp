/*
 * Checks object trees in a World: component and name lookup, object lifetime, cloning, layers and
 * scene membership. Tests build small hierarchies, change one thing such as activity or parent,
 * and compare the exact objects returned, order included. Deferred work, such as Destroy or a
 * scene load, shows its effect only after the world is stepped or the pending load is applied.
 * Handles serve as the probe for whether an object still exists.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/core/Log.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

using namespace engine;
using enginetest::Linker;
using enginetest::Marker;

namespace {

// Children are attached in the order of the calls, and the hierarchy queries below rely on that.
GameObject* Child(World& w, GameObject* parent, const char* name) {
    GameObject* go = w.CreateGameObject(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
}

}  // namespace

TEST(GameObjectTest, ComponentQueriesFollowAttachmentAndHierarchyOrder) {
    World w;
    GameObject* root = w.CreateGameObject("root");
    GameObject* a = Child(w, root, "a");
    GameObject* a1 = Child(w, a, "a1");
    GameObject* b = Child(w, root, "b");
    auto* m0 = root->AddComponent<Marker>();
    auto* m1 = root->AddComponent<Marker>();
    auto* ma1 = a1->AddComponent<Marker>();
    auto* mb = b->AddComponent<Marker>();
    m0->value = 0;
    m1->value = 1;

    EXPECT_EQ(root->GetComponents<Marker>(), (std::vector<Marker*>{m0, m1}));
    // The order is depth first: the object's own components as they were attached, then the whole
    // branch of a, then b.
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(), (std::vector<Marker*>{m0, m1, ma1, mb}));
    a->SetActive(false);
    // a1 is itself still active, but an inactive parent hides its whole branch.
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(), (std::vector<Marker*>{m0, m1, mb}));
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true), (std::vector<Marker*>{m0, m1, ma1, mb}));
    EXPECT_EQ(a1->GetComponentInParent<Marker>(), m0);  // inactive a1 and a are passed over
    EXPECT_EQ(a1->GetComponentInParent<Marker>(true), ma1);
    EXPECT_EQ(b->GetComponentInParent<Linker>(), nullptr);
    a->SetActive(true);
    EXPECT_EQ(a->GetComponentInParent<Marker>(), m0);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), m0);
    EXPECT_EQ(a->GetComponentInChildren<Marker>(), ma1);
    EXPECT_EQ(ma1->transform(), a1->transform());
    // The path is relative to the object searched from, so "root" is not part of it.
    EXPECT_EQ(root->transform()->Find("a/a1"), a1->transform());
    EXPECT_EQ(root->transform()->Find("a/zz"), nullptr);
}

TEST(GameObjectTest, FindSeesActiveSceneObjectsInCreationOrderOnly) {
    World w;
    // Made first, so the template would win each lookup by creation order if templates were
    // counted.
    GameObject* tmpl = w.CreateTemplateObject("x");
    tmpl->AddComponent<Marker>();
    GameObject* first = w.CreateGameObject("x");
    auto* mFirst = first->AddComponent<Marker>();
    GameObject* second = w.CreateGameObject("x");
    auto* mSecond = second->AddComponent<Marker>();

    EXPECT_EQ(w.Find("x"), first);
    EXPECT_EQ(FindObjectOfType<Marker>(), mFirst);
    EXPECT_EQ(FindObjectsOfType<Marker>(), (std::vector<Marker*>{mFirst, mSecond}));
    first->SetActive(false);
    // The search skips the inactive first object and goes on to the next one of that name.
    EXPECT_EQ(GameObject::Find("x"), second);
    EXPECT_EQ(FindObjectOfType<Marker>(), mSecond);
    EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 2u);  // templates never count
    EXPECT_EQ(w.Find("nope"), nullptr);
}

TEST(GameObjectTest, HandlesReadNullOnceDestroyedAndDestroyWaitsForFrameEnd) {
    World w;
    GameObject* go = w.CreateGameObject("victim");
    GameObject* child = Child(w, go, "child");
    Handle<GameObject> h = go;
    Handle<Marker> hm = child->AddComponent<Marker>();
    // A handle to the base type, made from the derived one, must go null together with it.
    Handle<Component> asBase = hm;

    Destroy(go);
    EXPECT_TRUE(h);  // still alive for the rest of the frame
    EXPECT_TRUE(go->IsDestroyPending());
    // Pending destruction is carried out at the end of the step.
    w.Step(1.0 / 60);
    EXPECT_FALSE(h);
    EXPECT_EQ(h.Get(), nullptr);
    EXPECT_EQ(hm.Get(), nullptr);  // children go with their parent
    EXPECT_FALSE(asBase);

    // A new object reusing the slot does not revive old handles.
    GameObject* fresh = w.CreateGameObject("fresh");
    EXPECT_FALSE(h);
    Handle<GameObject> hf = fresh;
    // Takes effect during the call, so the handle is null without another step.
    DestroyImmediate(fresh);
    EXPECT_FALSE(hf);
}

TEST(GameObjectTest, DestroyedComponentLeavesItsObject) {
    World w;
    GameObject* go = w.CreateGameObject("o");
    Handle<Marker> m = go->AddComponent<Marker>();
    Destroy(m.Get());
    w.Step(1.0 / 60);
    EXPECT_FALSE(m);
    EXPECT_EQ(go->ComponentCount(), 1u);  // the Transform stays
    LogCapture log;
    // The request is refused with an error, and the object keeps its Transform.
    DestroyImmediate(go->transform());
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "Transform cannot be destroyed"));
    EXPECT_NE(go->transform(), nullptr);
}

TEST(GameObjectTest, InstantiateClonesFieldsAndRemapsReferencesInsideTheTree) {
    World w;
    GameObject* outside = w.CreateGameObject("outside");
    GameObject* src = w.CreateGameObject("Tile");
    src->SetLayer(3);
    GameObject* part = Child(w, src, "part");
    part->SetActive(false);
    part->transform()->SetLocalPosition({1, 2, 3});
    auto* marker = part->AddComponent<Marker>();
    auto* link = src->AddComponent<Linker>();
    link->speed = 2.5f;
    link->label = "hello";
    link->mood = enginetest::Mood::Angry;
    link->path = {{{1, 0, 0}, 0.5f}, {{2, 0, 0}, 1.5f}};
    // These references point inside the cloned tree, so the copy must refer to its own part and
    // marker. The list below mixes an object outside the tree with the root itself to cover both
    // cases.
    link->target = part;
    link->marker = marker;
    link->others = {outside, src};
    // Set to something other than the default, so that a copied value would be noticed in the
    // clone.
    link->notReflected = 7;
    link->SetEnabled(false);

    GameObject* copy = Instantiate(*src, Vector3{10, 0, 0}, Quaternion::Identity());
    ASSERT_NE(copy, nullptr);
    // The suffix goes on the root of the clone; the child further down is still called "part".
    EXPECT_EQ(copy->Name(), "Tile(Clone)");
    EXPECT_EQ(copy->Layer(), 3);
    EXPECT_EQ(copy->transform()->Position(), (Vector3{10, 0, 0}));
    auto* clink = copy->GetComponent<Linker>();
    ASSERT_NE(clink, nullptr);
    EXPECT_NE(clink, link);
    // The component's enabled state is copied along with its fields.
    EXPECT_FALSE(clink->Enabled());
    EXPECT_EQ(clink->speed, 2.5f);
    EXPECT_EQ(clink->label, "hello");
    EXPECT_EQ(clink->mood, enginetest::Mood::Angry);
    ASSERT_EQ(clink->path.size(), 2u);
    EXPECT_EQ(clink->path[1].wait, 1.5f);
    EXPECT_EQ(clink->notReflected, 0);  // only reflected fields are copied

    GameObject* cpart = copy->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(cpart->Name(), "part");
    EXPECT_FALSE(cpart->ActiveSelf());
    EXPECT_EQ(cpart->transform()->LocalPosition(), (Vector3{1, 2, 3}));
    // The clone's target is its own child and not the source's part.
    EXPECT_EQ(clink->target.Get(), cpart);
    EXPECT_EQ(clink->marker.Get(), cpart->GetComponent<Marker>());
    EXPECT_EQ(clink->others[0].Get(), outside);  // outside the tree: kept
    EXPECT_EQ(clink->others[1].Get(), copy);

    // Under a parent: local placement kept, the parent's scene taken.
    GameObject* holder = w.CreateGameObject("holder");
    holder->transform()->SetPosition({0, 5, 0});
    // Cloning a component clones its whole object and returns the matching component of the copy.
    Linker* viaComponent = Instantiate(*link, holder->transform());
    ASSERT_NE(viaComponent, nullptr);
    EXPECT_EQ(viaComponent->transform()->Parent(), holder->transform());
    // The source sits at the origin, so under the holder its unchanged local position gives the
    // holder's own (0, 5, 0).
    EXPECT_EQ(viaComponent->transform()->Position(), (Vector3{0, 5, 0}));
}

TEST(GameObjectTest, LayersAndNames) {
    // Layer names are shared by the whole process, so the test resets them before and after to
    // stay independent of the others.
    Layers::ResetNames();
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
    EXPECT_EQ(Layers::NameToLayer(""), -1);
    Layers::SetName(31, "Carousel");
    EXPECT_EQ(Layers::NameToLayer("Carousel"), 31);
    EXPECT_EQ(Layers::LayerToName(31), "Carousel");
    LogCapture log;
    // 31 is the highest layer that can be named; 32 is rejected with an error.
    Layers::SetName(32, "Bad");
    EXPECT_EQ(log.Count(LogSeverity::Error), 1u);
    World w;
    GameObject* go = w.CreateGameObject();
    go->SetLayer(40);
    // An out-of-range layer is not stored, so the object stays on layer 0.
    EXPECT_EQ(go->Layer(), 0);
    Layers::ResetNames();
}

TEST(GameObjectTest, DontDestroyOnLoadOnAChildKeepsItsRoot) {
    World w;
    w.Scenes().Register(0, "A");
    w.Scenes().Register(1, "B");
    w.LoadScene(0);
    // LoadScene only queues the load; applying it here makes scene A active before objects are
    // created, without running a frame.
    w.ApplyPendingSceneLoad();
    GameObject* root = w.CreateGameObject("root");
    GameObject* child = Child(w, root, "child");
    GameObject* other = w.CreateGameObject("other");
    Handle<GameObject> hr = root, hc = child, ho = other;
    DontDestroyOnLoad(child);
    // The call on the child moves the root, and so the whole tree, to the persistent scene.
    EXPECT_EQ(root->SceneHandle(), World::kPersistentScene);
    w.LoadScene("B");
    // The queued load of B happens during this step. It destroys what belonged to A, here "other",
    // while the persistent tree survives.
    w.Step(1.0 / 60);
    EXPECT_TRUE(hr);
    EXPECT_TRUE(hc);
    EXPECT_FALSE(ho);
    EXPECT_EQ(w.ActiveScene().name, "B");
    // Moved back under a scene object, it belongs to that scene again.
    GameObject* holder = w.CreateGameObject("holder");
    root->transform()->SetParent(holder->transform());
    EXPECT_EQ(root->SceneHandle(), w.ActiveScene().handle);
}
