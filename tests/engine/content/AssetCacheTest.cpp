#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/AssetCache.h"
#include "engine/content/BuiltinLoaders.h"
#include "engine/content/Resources.h"
#include "tests/engine/content/ContentFixture.h"

namespace content_test {
namespace {

using engine::LogCapture;
using engine::LogLevel;

using AssetCacheTest = ContentTest;

TEST_F(AssetCacheTest, SamePathGivesTheSameAssetAndEndingsAreOptional) {
  Write("meshes/quad.obj", kQuadObj);
  engine::ContentModule& content = Install();
  const auto a = content.assets().Load<engine::Mesh>("meshes/quad.obj");
  const auto b = engine::Resources::Load<engine::Mesh>("meshes/quad");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->name(), "quad");
  EXPECT_EQ(content.assets().PathOf(a.get()), "meshes/quad.obj");
}

TEST_F(AssetCacheTest, PathsLeavingTheContentFolderAreRefused) {
  Write("meshes/quad.obj", kQuadObj);
  std::ofstream(dir.path() / "secret.obj") << kQuadObj;
  std::filesystem::create_directory_symlink(dir.path(), dir.path() / "content" / "link");
  engine::ContentModule& content = Install();
  for (const char* path : {"../secret.obj", "/etc/passwd.obj", "meshes/../../secret.obj", "link/secret.obj",
                           "meshes\\quad.obj", "C:/x.obj", "meshes//quad.obj"}) {
    SCOPED_TRACE(path);
    LogCapture log;
    EXPECT_EQ(content.assets().Load(path), nullptr);
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("refused path")) << log.Lines()[0].text;
  }
}

TEST_F(AssetCacheTest, ObjQuadBecomesTwoTrianglesWithNormalsAndUvs) {
  std::string error;
  const auto mesh = engine::LoadObjMesh(kQuadObj, "quad", error);
  ASSERT_NE(mesh, nullptr) << error;
  EXPECT_EQ(mesh->vertexCount(), 4);
  ASSERT_EQ(mesh->triangles().size(), 6u);
  float area = 0.0f;
  const auto& p = mesh->vertices();
  const auto& t = mesh->triangles();
  for (std::size_t i = 0; i < t.size(); i += 3) {
    const glm::vec3 a = p[static_cast<std::size_t>(t[i])], b = p[static_cast<std::size_t>(t[i + 1])],
                    c = p[static_cast<std::size_t>(t[i + 2])];
    area += 0.5f * glm::length(glm::cross(b - a, c - a));
  }
  EXPECT_FLOAT_EQ(area, 1.0f);  // the two triangles cover the quad
  ASSERT_EQ(mesh->normals().size(), 4u);
  ASSERT_EQ(mesh->uv().size(), 4u);
  for (int i = 0; i < 4; ++i) {
    const auto k = static_cast<std::size_t>(i);
    EXPECT_EQ(mesh->normals()[k], glm::vec3(0, 0, -1));
    EXPECT_EQ(mesh->uv()[k], glm::vec2(p[k].x, p[k].y));  // this quad's uvs equal its corners
  }
  EXPECT_EQ(mesh->bounds().max(), glm::vec3(1, 1, 0));

  for (const char* bad : {"v 0 0 0\nf 1 2 3\n", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/5 2 3\n"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(engine::LoadObjMesh(bad, "bad", error), nullptr);
    EXPECT_FALSE(error.empty());
  }
}

TEST_F(AssetCacheTest, PngLoadsBottomRowFirstAndOtherBytesAreRefused) {
  std::string error;
  const auto texture = engine::LoadPngTexture(MakePng(3, 2), "p", error);
  ASSERT_NE(texture, nullptr) << error;
  EXPECT_EQ(texture->width(), 3);
  EXPECT_EQ(texture->height(), 2);
  EXPECT_EQ(texture->GetPixel(0, 1).r, 1.0f);  // the image's top row is the texture's last
  EXPECT_EQ(texture->GetPixel(0, 0).b, 1.0f);
  EXPECT_EQ(engine::LoadPngTexture("GIF89a....", "g", error), nullptr);
  std::string truncated = MakePng(8, 8);
  truncated.resize(truncated.size() / 2);
  EXPECT_EQ(engine::LoadPngTexture(truncated, "t", error), nullptr);
}

TEST_F(AssetCacheTest, GameLoadersJoinByEnding) {
  Write("trusses/car.truss.json", "{}");
  engine::ContentModule& content = Install();
  int calls = 0;
  content.RegisterLoader(".truss.json", [&calls](engine::AssetLoadContext& ctx) -> std::shared_ptr<engine::Object> {
    ++calls;
    EXPECT_EQ(ctx.path, "trusses/car.truss.json");
    return engine::CreateInstance<Catalogue>();
  });
  EXPECT_NE(engine::Resources::Load<Catalogue>("trusses/car"), nullptr);
  EXPECT_NE(engine::Resources::Load<Catalogue>("trusses/car.truss.json"), nullptr);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace content_test
