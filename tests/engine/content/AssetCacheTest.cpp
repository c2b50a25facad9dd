/*
 * Checks how content files become engine objects. Some tests write files into a temporary content
 * folder, install the content module and load by relative path, which exercises the cache, the
 * path rules and the choice of loader by file ending. Others hand OBJ or PNG bytes directly to the
 * parsing functions, which return null and fill an error string on bad input. A LogCapture counts
 * the lines that loading writes, so silence on success is checked along with the errors.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/content/AssetCache.h"
#include "engine/content/BuiltinLoaders.h"
#include "engine/content/EngineComponents.h"
#include "engine/content/Resources.h"
#include "engine/render/Bloom.h"
#include "engine/render/Material.h"
#include "engine/render/VolumeProfile.h"
#include "tests/engine/content/ContentFixture.h"

namespace content_test {
namespace {

using engine::LogCapture;
using engine::LogLevel;

using AssetCacheTest = ContentTest;

TEST_F(AssetCacheTest, SamePathGivesTheSameAssetAndEndingsAreOptional) {
  Write("meshes/quad.obj", kQuadObj);
  engine::ContentModule& content = Install();
  // Loads once with the ending through the module and once without it through Resources. The
  // comparison is of pointers, so both spellings must reach one cached object.
  const auto a = content.assets().Load<engine::Mesh>("meshes/quad.obj");
  const auto b = engine::Resources::Load<engine::Mesh>("meshes/quad");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->name(), "quad");
  // The reverse lookup gives the path with its ending, even though one of the loads left it out.
  EXPECT_EQ(content.assets().PathOf(a.get()), "meshes/quad.obj");
}

TEST_F(AssetCacheTest, PathsLeavingTheContentFolderAreRefused) {
  Write("meshes/quad.obj", kQuadObj);
  // This file really exists beside the content folder, so a null result for it cannot come from
  // the file being absent.
  std::ofstream(dir.path() / "secret.obj") << kQuadObj;
  // The link leads back to the parent folder, so "link/secret.obj" leaves the content folder
  // without containing "..".
  std::filesystem::create_directory_symlink(dir.path(), dir.path() / "content" / "link");
  engine::ContentModule& content = Install();
  // Spelling counts too: "meshes//quad.obj" would name a file inside the folder on most systems,
  // yet it is refused like the rest.
  for (const char* path : {"../secret.obj", "/etc/passwd.obj", "meshes/../../secret.obj", "link/secret.obj",
                           "meshes\\quad.obj", "C:/x.obj", "meshes//quad.obj"}) {
    SCOPED_TRACE(path);
    LogCapture log;
    EXPECT_EQ(content.assets().Load(path), nullptr);
    // Must stop the test on failure, because the next line reads the first log entry.
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("refused path")) << log.Lines()[0].text;
  }
}

TEST_F(AssetCacheTest, ObjQuadBecomesTwoTrianglesWithNormalsAndUvs) {
  std::string error;
  const auto mesh = engine::LoadObjMesh(kQuadObj, "quad", error);
  ASSERT_NE(mesh, nullptr) << error;
  // Four vertices against six indices: the two triangles share corners instead of repeating them.
  EXPECT_EQ(mesh->vertexCount(), 4);
  ASSERT_EQ(mesh->triangles().size(), 6u);
  float area = 0.0f;
  const auto& p = mesh->vertices();
  const auto& t = mesh->triangles();
  for (std::size_t i = 0; i < t.size(); i += 3) {
    const glm::vec3 a = p[static_cast<std::size_t>(t[i])], b = p[static_cast<std::size_t>(t[i + 1])],
                    c = p[static_cast<std::size_t>(t[i + 2])];
    // Half the length of the cross product of two edges is the triangle's area, so two halves of a
    // unit square add up to 1.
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

  // The first text names vertices 2 and 3 when one is defined; the second names texture coordinate
  // 5 when there are none.
  for (const char* bad : {"v 0 0 0\nf 1 2 3\n", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/5 2 3\n"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(engine::LoadObjMesh(bad, "bad", error), nullptr);
    EXPECT_FALSE(error.empty());
  }
}

TEST_F(AssetCacheTest, EmptyBinaryOrTruncatedObjFilesAreRefusedWithTheirReason) {
  const std::string quad(kQuadObj);
  struct Case {
    std::string text;
    const char* error;
  };
  // The third text contains a zero byte, so its length is passed explicitly; otherwise the string
  // would end there and look like a lone vertex.
  const Case cases[] = {
      {"", "the file holds no triangles"},
      {"# only a comment\nv 0 0 0\n", "the file holds no triangles"},
      {std::string("v 0 0 0\0\x7f\x01ELF", 13), "the file is not OBJ text"},
      {quad.substr(0, quad.rfind('f') + 5), "a face with fewer than three corners"},  // cut in the last face
      {"v 0 0 0\nv 1 0\n", "line 2: a vertex with fewer than three coordinates"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts empty for each case, so a reason left by an earlier one cannot satisfy the search
    // below.
    std::string error;
    EXPECT_EQ(engine::LoadObjMesh(c.text, "bad", error), nullptr);
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST_F(AssetCacheTest, ObjMaterialGroupsBecomeSubMeshesThatACopyKeeps) {
  // Body, then Window, then Body again: the groups keep the order of their first faces and the
  // later Body face joins the first group. A "mtllib" line opens nothing.
  const char* obj =
      "mtllib car.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nv 2 0 0\n"
      "usemtl Body\nf 1 2 3\nusemtl Window\nf 2 4 3\nf 2 5 4\nusemtl Body\nf 1 3 5\n";
  std::string error;
  const auto mesh = engine::LoadObjMesh(obj, "car", error);
  ASSERT_NE(mesh, nullptr) << error;
  ASSERT_EQ(mesh->subMeshCount(), 2);
  // Body owns the first and the last face, Window the two between them: two triangles, so six
  // indices, each.
  EXPECT_EQ(mesh->GetTriangles(0).size(), 6u);
  EXPECT_EQ(mesh->GetTriangles(1).size(), 6u);
  // OBJ counts vertices from 1 and the mesh from 0, so the face "2 4 3" starts with index 1.
  EXPECT_EQ(mesh->GetTriangles(1)[0], 1);  // vertex 2 of the file
  const auto copy = mesh->Clone();  // what skinning draws
  // Replaces the positions with the same number of points; the groups must survive, since they
  // refer to vertices by index.
  copy->SetVertices(std::vector<glm::vec3>(mesh->vertices().size(), glm::vec3(1)));
  ASSERT_EQ(copy->subMeshCount(), 2);
  EXPECT_TRUE(std::equal(copy->GetTriangles(1).begin(), copy->GetTriangles(1).end(),
                         mesh->GetTriangles(1).begin()));
  // No groups: one sub-mesh, as before.
  EXPECT_EQ(engine::LoadObjMesh(kQuadObj, "quad", error)->subMeshCount(), 1);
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
  // Half a file still starts with a proper PNG signature, so this must fail while decoding, unlike
  // the GIF text above.
  std::string truncated = MakePng(8, 8);
  truncated.resize(truncated.size() / 2);
  EXPECT_EQ(engine::LoadPngTexture(truncated, "t", error), nullptr);
}

/// A mono 16-bit PCM WAV file of `frames` silent frames at 8000 Hz.
std::string MakeWav(std::uint32_t frames) {
  std::string out;
  const auto u32 = [&out](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  const auto u16 = [&out](std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
  };
  out += "RIFF";
  // 36 is the 4 bytes of "WAVE", the 24 of the fmt chunk and the 8 of the data header; 800 frames
  // give 1636.
  u32(36 + frames * 2);
  out += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(8000);
  // Bytes per second: 8000 frames of 2 bytes.
  u32(16000);
  u16(2);
  u16(16);
  out += "data";
  u32(frames * 2);
  out.append(frames * 2, '\0');
  return out;
}

TEST_F(AssetCacheTest, EngineAssetFilesLoadByEnding) {
  engine::RegisterEngineComponents(registry);
  Write("textures/p.png", MakePng(2, 2));
  Write("sounds/beep.wav", MakeWav(800));
  Write(
      "materials/ground.material.json",
      R"({"shader": "Unlit", "color": [1, 0, 0, 1], "mainTexture": "textures/p.png", "floats": {"_Glossiness": 0.5}})");
  Write("audio/Main.mixer.json", R"({"parameters": {"PitchBend": {"target": "Pitch", "default": 1}}})");
  Write("post/Default.volume.json", R"({"effects": [{"type": "Bloom", "intensity": 2.5}]})");
  Install();
  // Opened after Install, so the zero lines expected below concern the loads alone.
  LogCapture log;
  const auto clip = engine::Resources::Load<engine::AudioClip>("sounds/beep");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->frequency(), 8000);
  // 800 frames at 8000 Hz.
  EXPECT_FLOAT_EQ(clip->length(), 0.1f);
  // The whole ending ".material.json" may be left out, not just ".json".
  const auto material = engine::Resources::Load<engine::Material>("materials/ground");
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->shader(), "Unlit");
  EXPECT_EQ(material->color(), engine::Color::red);
  // Pointer equality: the material holds the same cached texture that a direct load returns.
  EXPECT_EQ(material->mainTexture(), engine::Resources::Load<engine::Texture2D>("textures/p.png"));
  EXPECT_FLOAT_EQ(material->GetFloat("_Glossiness"), 0.5f);
  const auto mixer = engine::Resources::Load<engine::AudioMixer>("audio/Main");
  ASSERT_NE(mixer, nullptr);
  EXPECT_TRUE(mixer->SetFloat("PitchBend", 0.5f));
  EXPECT_FLOAT_EQ(mixer->pitch(), 0.5f);
  const auto profile = engine::Resources::Load<engine::VolumeProfile>("post/Default");
  ASSERT_NE(profile, nullptr);
  ASSERT_NE(profile->Get<engine::Bloom>(), nullptr);
  EXPECT_FLOAT_EQ(profile->Get<engine::Bloom>()->intensity(), 2.5f);
  EXPECT_EQ(log.Lines().size(), 0u);

  // Written after Install and still found, so the folder is read at load time. The capture was
  // empty until now, so the single line belongs to this file.
  Write("sounds/broken.wav", "RIFF....WAVE");
  EXPECT_EQ(engine::Resources::Load<engine::AudioClip>("sounds/broken"), nullptr);
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(AssetCacheTest, GameLoadersJoinByEnding) {
  Write("trusses/car.truss.json", "{}");
  engine::ContentModule& content = Install();
  // The loader refers to this counter, so it must outlive the loads below.
  int calls = 0;
  content.RegisterLoader(".truss.json",
                         [&calls](engine::AssetLoadContext& ctx) -> std::shared_ptr<engine::Object> {
                           ++calls;
                           // The loader receives the full path although the first request omits
                           // the ending.
                           EXPECT_EQ(ctx.path, "trusses/car.truss.json");
                           return engine::CreateInstance<Catalogue>();
                         });
  EXPECT_NE(engine::Resources::Load<Catalogue>("trusses/car"), nullptr);
  EXPECT_NE(engine::Resources::Load<Catalogue>("trusses/car.truss.json"), nullptr);
  // The second spelling is answered from the cache without running the loader again.
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace content_test
