/*
 * Checks that cached world poses stay right after any mix of reads and writes in a hierarchy. Each
 * case builds the same small tree, reads every pose so that the caches are filled, makes one
 * change, and compares the cached results with a product worked out afresh from the local values.
 * A second test watches the pose stamp, which has to change when the world pose does and stay put
 * when a write changes nothing. The checks run inside the scene-building callback, while the raw
 * pointers in Tree are valid.
 */
#include "support/TestEngine.h"
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace {
// The world position of `t` multiplied out from the local values up the
// chain, with no use of the transforms' own caches.
Vector3 ChainPosition(const Transform& t) {
    Matrix4 m(1.f);
    for (const Transform* a = &t; a; a = a->parent()) {
        // Scale is applied first, then rotation, then translation. For the grandchild at (1,0,0),
        // the child's scale of 2 and offset of (0,0,3) give (2,0,3) in the parent's space.
        Matrix4 local = glm::translate(Matrix4(1.f), a->localPosition()) *
                        glm::mat4_cast(a->localRotation()) *
                        glm::scale(Matrix4(1.f), a->localScale());
        // Each ancestor goes on the left, so the finished product reads from the root down to `t`.
        m = local * m;
    }
    // glm matrices are stored by column, and the fourth column holds the translation.
    return Vector3(m[3]);
}

void ExpectNear(Vector3 got, Vector3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

// root > parent > child > grandchild, and a second root to move things under.
struct Tree {
    // Plain pointers to objects that the scene owns; a Tree must not be used after its scene is
    // gone.
    GameObject *root, *parent, *child, *grandchild, *other;
    Tree() {
        root = GameObject::Create("Root");
        parent = GameObject::Create("Parent", root);
        child = GameObject::Create("Child", parent);
        grandchild = GameObject::Create("Grandchild", child);
        other = GameObject::Create("Other");
        root->transform().SetLocalPosition({10, 0, 0});
        parent->transform().SetLocalPosition({0, 2, 0});
        // A rotation above a scaled child makes the order of the multiplications matter; with
        // offsets alone, a wrong order could still give the right positions.
        parent->transform().SetLocalRotation(Quat::Euler(0, 90, 0));
        child->transform().SetLocalPosition({0, 0, 3});
        child->transform().SetLocalScale({2, 2, 2});
        grandchild->transform().SetLocalPosition({1, 0, 0});
        other->transform().SetLocalPosition({-50, 5, 7});
        other->transform().SetLocalRotation(Quat::Euler(0, -30, 0));
    }
    // Reads every pose, so all caches are clean.
    void ReadAll() const {
        // The returned position is dropped on purpose: the call is made for its effect of bringing
        // the cache up to date.
        for (GameObject* g : {root, parent, child, grandchild, other}) g->transform().position();
    }
};
} // namespace

TEST(Transform, CachedWorldPoseFollowsEveryChangeAfterItWasRead) {
    struct Case {
        const char* name;
        std::function<void(Tree&)> change;
    };
    const Case cases[] = {
        {"a parent write after the child was read",
         [](Tree& t) {
             t.parent->transform().SetLocalPosition({4, 2, 0});
         }},
        {"a root rotation two levels up",
         [](Tree& t) { t.root->transform().SetLocalRotation(Quat::Euler(0, 45, 0)); }},
        {"a scale on the child",
         [](Tree& t) {
             // Changes the grandchild's offset from the child from 2 to 1 along x, while the
             // child's own position stays where it was.
             t.child->transform().SetLocalScale({1, 3, 1});
         }},
        {"a reparent under another root", [](Tree& t) { t.child->SetParent(t.other, false); }},
        {"a reparent to the scene root", [](Tree& t) { t.child->SetParent(nullptr, false); }},
        {"a parent written again after only the parent was read again",
         [](Tree& t) {
             t.parent->transform().SetLocalPosition({4, 2, 0});
             t.parent->transform().position(); // parent clean, its subtree still dirty
             // The child and grandchild are still dirty from the first write. This one must mark
             // the parent again all the same, or a later read would build them on the pose for x =
             // 4.
             t.parent->transform().SetLocalPosition({7, 2, 0});
         }},
        {"a root write after a child read left the grandchild dirty",
         [](Tree& t) {
             t.root->transform().SetLocalPosition({20, 0, 0});
             // The child's pose depends on its ancestors', so they become clean along with it, and
             // only the grandchild stays dirty. The next write therefore has to get past clean
             // nodes and a dirty one.
             t.child->transform().position();
             t.root->transform().SetLocalPosition({30, 0, 0});
         }},
        {"a world write through the parent",
         [](Tree& t) {
             // The world position has to be turned into a local one: under the root at (10,0,0) it
             // becomes (-9,1,1).
             t.parent->transform().SetPosition({1, 1, 1});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine and tree for each case, so no change or cache carries over to the next.
        TestEngine engine([&](Scene&) {
            Tree t;
            t.ReadAll();
            c.change(t);
            // The pose, the matrix and its inverse all follow.
            for (GameObject* g : {t.grandchild, t.child, t.parent}) {
                // The grandchild comes first, while its ancestors may still be dirty; reading the
                // parent first would bring them up to date and hide a missed mark.
                const Transform& x = g->transform();
                const Vector3 want = ChainPosition(x);
                ExpectNear(x.position(), want);
                ExpectNear(Vector3(x.localToWorldMatrix()[3]), want);
                // The object's own world position must map back to its local origin, which fails
                // if the inverse is older than the matrix.
                ExpectNear(x.InverseTransformPoint(want), Vector3(0));
            }
        });
    }
}

TEST(Transform, PoseStampMovesOnlyWhenTheWorldPoseIsRebuilt) {
    TestEngine engine([](Scene&) {
        Tree t;
        Transform& leaf = t.grandchild->transform();
        // Asking for the stamp twice without a write in between must give the same value, and a
        // built pose has a stamp other than 0.
        const uint64_t first = leaf.PoseStamp();
        EXPECT_NE(first, 0u);
        EXPECT_EQ(leaf.PoseStamp(), first);
        // Writing the values already there, locally or in world space, dirties nothing.
        t.parent->transform().SetLocalPosition(t.parent->transform().localPosition());
        t.root->transform().SetPosition(t.root->transform().position());
        leaf.SetLocalRotation(leaf.localRotation());
        EXPECT_EQ(leaf.PoseStamp(), first);
        t.root->transform().SetLocalPosition({11, 0, 0});
        const uint64_t moved = leaf.PoseStamp();
        // Only a difference is asked for, not that the stamp grows. The write was three levels
        // above the leaf.
        EXPECT_NE(moved, first);
        ExpectNear(leaf.position(), ChainPosition(leaf));
        // A sibling's write leaves the leaf's pose alone.
        GameObject::Create("Sibling", t.child)->transform().SetLocalPosition({0, 9, 0});
        // Adding another child under the leaf's parent must not dirty the leaf either.
        EXPECT_EQ(leaf.PoseStamp(), moved);
    });
}
