/*
 * Draws the face component straight into a draw list and compares the result as plain numbers,
 * with no pixels rendered. One avatar object serves the picture checks: its sprite name is
 * swapped, the face is drawn again, and the vectors are compared for distinctness, emptiness and
 * wrapping. The menu's other avatar objects are then checked only for having the component.
 */
#include "content/menu/AvatarFace.h"
#include "menus/MenuDriver.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include <gtest/gtest.h>
#include <set>
#include <vector>

using namespace MenuDriver;

namespace {
// What a face draws for the picture on `g`, as its quads' shapes and colours.
std::vector<float> Drawn(GameObject* g, const std::string& sprite) {
    g->GetComponent<Image>()->sprite = sprite;
    UiNode node;
    node.object = g;
    // A fixed rectangle keeps the menu's layout out of the numbers.
    node.rect = {0, 0, 200, 200};
    UiDrawList out;
    g->GetComponent<AvatarFace>()->DrawUi(out, node);
    std::vector<float> shapes;
    for (const UiDrawList::Vertex& v : out.vertices())
        shapes.insert(shapes.end(),
                      {v.x, v.y, v.kind, float(v.rgba[0]), float(v.rgba[1]), float(v.rgba[2])});
    return shapes;
}
} // namespace

TEST(AvatarFace, SixDistinctFacesOnEveryAvatarAndNothingOnOtherPictures) {
    Harness h = Menu();
    GameObject* pic = h.find(P + "AvatarPanel/Window/avatar0");
    ASSERT_TRUE(pic && pic->GetComponent<AvatarFace>());
    std::set<std::vector<float>> faces;
    for (int i = 0; i < AvatarFace::kFaces; ++i) {
        std::vector<float> face = Drawn(pic, "avatar" + std::to_string(i));
        // At six floats per vertex, 96 floats are 16 vertices, or four quads of four corners; a
        // face needs more.
        EXPECT_GT(face.size(), 6u * 4u * 4u) << "avatar" << i << " draws a face of a few shapes";
        faces.insert(face);
    }
    // The set drops equal vectors, so two faces drawn alike would leave it short.
    EXPECT_EQ(faces.size(), size_t(AvatarFace::kFaces));
    EXPECT_TRUE(Drawn(pic, "logo2").empty());
    EXPECT_EQ(Drawn(pic, "avatar7"), Drawn(pic, "avatar1")); // a stored index past the six wraps

    // Every place the menu shows the player's avatar draws the face.
    for (const char* at : {"ProfilePanel/Window/Avatar", "MainmenuPanel/ProfileBar/Avatar",
                           "AvatarExitDialog/Window/Avatar"})
        EXPECT_TRUE(h.find(P + at) && h.find(P + at)->GetComponent<AvatarFace>()) << at;
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(h.find(P + "AvatarPanel/Window/avatar" + std::to_string(i))
                        ->GetComponent<AvatarFace>());
}
