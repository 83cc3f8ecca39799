#include "content/models/ModelKit.h"
#include <gtest/gtest.h>

// Glazing reads its texture's u as height up the pane (the mirrored sky above,
// the lit cabin's lamps at the top): a swept body's faces must run u uphill,
// on its sides and on the raked windscreen and rear window alike.
TEST(ModelKit, LoftFacesRunTheirUUphill) {
    // A car's glasshouse: the rear window rising, a level roof, the
    // windscreen falling forward; rounded ends narrow and drop its sides.
    std::vector<ModelKit::Section> s;
    const float tops[] = {0.95f, 1.4f, 1.4f, 1.0f};
    const float zs[] = {-1.f, -0.5f, 0.3f, 1.f};
    for (int i = 0; i < 4; ++i) s.push_back({zs[i], 0.8f, 0.9f, tops[i], 0.2f});
    ModelKit::RoundEnds(s, -1.f, 1.f);
    MeshBuilder b;
    ModelKit::AddLoft(b, s);
    MeshPtr m = b.Build();
    int checked = 0;
    for (size_t t = 0; t + 2 < m->indices.size(); t += 3)
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                uint32_t lo = m->indices[t + size_t(i)], hi = m->indices[t + size_t(j)];
                Vector2 ul = m->uvs[lo], uh = m->uvs[hi];
                // Two corners of a quad's edge across u (the caps' fans aside).
                if (std::abs(ul.y - uh.y) > 1e-4f || ul.x != 0.f || uh.x != 1.f) continue;
                if (std::abs(m->normals[lo].z) > 0.99f) continue;
                ++checked;
                EXPECT_GE(m->vertices[hi].y, m->vertices[lo].y - 1e-4f)
                    << "u runs downhill at triangle " << t / 3;
            }
    EXPECT_GT(checked, 20);
}
