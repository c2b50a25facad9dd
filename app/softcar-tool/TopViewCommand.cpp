/*
 * Draws trusses from above into a texture with the TrussVisualizer component and writes that
 * texture as a PNG. Run checks the size, sets up a runtime with a view object, and then takes one
 * of two routes: it instantiates a car template and draws that, or it loads truss files and draws
 * them together. Both end with a texture on the visualizer, which WritePng turns into a file. Bad
 * arguments give exit code 2, failures to load, draw or write give 1.
 */
#include "app/softcar-tool/TopViewCommand.h"

#include <CLI/CLI.hpp>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentModule.h"
#include "engine/content/EngineComponents.h"
#include "engine/content/Instantiate.h"
#include "engine/content/PngEncoder.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Texture2D.h"
#include "engine/services/FileIo.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/GameRegistration.h"
#include "game/authoring/TrussVisualizer.h"
#include "game/softbody/OvTruss.h"
#include "game/softbody/QB_SoftBodyManager.h"
#include "game/softbody/TrussFile.h"

namespace {

namespace fs = std::filesystem;

struct Options {
  std::vector<std::string> trusses;
  std::string templatePath;
  std::string content = "content";
  std::string size = "512x512";
  std::string out;
  float thickness = 2.0f;
  // Must hold four values, since Run reads indexes 0 to 3 directly; the option accepts exactly
  // four.
  std::vector<float> lineColor{1, 1, 1, 1};
};

// Accepts only two whole numbers around the first 'x'. stoi stops quietly at the first character
// it cannot use, so the count it consumed is compared with the length of each piece: in "512x51a"
// it uses 2 of 3 characters and the text is rejected. An empty or overflowing number makes stoi
// throw, which also returns false. On failure the outputs may already be partly set.
bool ParseSize(const std::string& text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  try {
    std::size_t used = 0;
    width = std::stoi(text.substr(0, x), &used);
    if (used != x) return false;
    height = std::stoi(text.substr(x + 1), &used);
    if (used != text.size() - x - 1) return false;
  } catch (const std::exception&) {
    return false;
  }
  return width >= 1 && height >= 1 && width <= engine::Texture2D::kMaxSize &&
         height <= engine::Texture2D::kMaxSize;
}

/// The texture as PNG rows, top row first.
bool WritePng(const engine::Texture2D& texture, const std::string& out) {
  const int w = texture.width();
  const int h = texture.height();
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u);
  const auto& pixels = texture.pixels32();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The texture's rows start at the bottom while PNG rows start at the top, so rows are read
      // in reverse. With a 4 x 3 texture, output pixel (1, 0) reads index 2 * 4 + 1 = 9 and goes
      // to byte offset 4.
      const engine::Color32& p = pixels[static_cast<std::size_t>((h - 1 - y) * w + x)];
      std::uint8_t* d =
          &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) *
                4u];
      d[0] = p.r;
      d[1] = p.g;
      d[2] = p.b;
      d[3] = p.a;
    }
  }
  const std::string png = engine::EncodePngRgba(w, h, rgba);
  if (png.empty()) return false;
  // A non-zero error code converts to true, so this branch is the failure case.
  if (const std::error_code ec = engine::file_io::WriteFileAtomic(out, png)) {
    engine::Log::Error("{}: cannot write: {}", out, ec.message());
    return false;
  }
  return true;
}

int Run(const Options& o) {
  int width = 0;
  int height = 0;
  // Checked before anything is built, so a mistyped size costs no runtime start-up.
  if (!ParseSize(o.size, width, height)) {
    engine::Log::Error("--size {}: expected WxH, both 1 to {}", o.size, engine::Texture2D::kMaxSize);
    return 2;
  }
  engine::ComponentRegistry registry;
  engine::RegisterEngineComponents(registry);
  RegisterGameComponents(registry);
  engine::Runtime runtime(engine::RuntimeOptions{.contentRoot = o.content});
  RegisterGameLoaders(engine::ContentModule::Install(runtime, registry));

  engine::GameObject& view = engine::GameObject::Create("TopView");
  // The requested size goes to the view's rectangle, not to the texture; the log line at the end
  // reports the dimensions the texture really got.
  engine::RectTransform::Of(view).SetSizeDelta({static_cast<float>(width), static_cast<float>(height)});
  view.AddComponent<engine::Image>();
  auto& visualizer = view.AddComponent<TrussVisualizer>();
  visualizer.lineThickness = o.thickness;
  visualizer.lineColor = engine::Color{o.lineColor[0], o.lineColor[1], o.lineColor[2], o.lineColor[3]};

  bool drawn = false;
  if (!o.templatePath.empty()) {
    const auto carTemplate = engine::Resources::Load<engine::Template>(o.templatePath);
    if (!carTemplate) return 1;
    // The soft body manager is created before the car, so that it already exists when the car's
    // components come into being.
    engine::GameObject::Create("Managers").AddComponent<Norvane::QB_SoftBodyManager>();
    engine::GameObject& car = engine::Instantiate(*carTemplate);
    visualizer.GenerateTrussSprite(&car);
    // The outcome is judged by whether a texture now exists.
    drawn = visualizer.texture() != nullptr;
  } else {
    // `loaded` owns the trusses while `trusses` holds the plain pointers that DrawTrusses takes.
    // Both end with this branch, so later code may use only the visualizer's texture and bounds.
    std::vector<std::shared_ptr<OvTruss>> loaded;
    std::vector<const OvTruss*> trusses;
    for (const std::string& file : o.trusses) {
      std::shared_ptr<OvTruss> truss = LoadTrussFile(file);
      if (!truss) return 1;  // the loader logged why
      // The raw pointer is taken before the move below, which leaves `truss` null. One file that
      // fails to load ends the whole command, so no partial picture is written.
      trusses.push_back(truss.get());
      loaded.push_back(std::move(truss));
    }
    drawn = visualizer.DrawTrusses(trusses);
  }
  if (!drawn) {
    engine::Log::Error("top-view: nothing to draw (no soft body, no node, or no extent on X or Z)");
    return 1;
  }
  if (!WritePng(*visualizer.texture(), o.out)) return 1;
  // The bounds are two-dimensional: their y component carries the truss's Z, which is why it is
  // printed under that label.
  engine::Log::Info("Wrote {}: {} x {} pixels, top view of X {} .. {}, Z {} .. {}", o.out,
                    visualizer.texture()->width(), visualizer.texture()->height(), visualizer.originalMin().x,
                    visualizer.originalMax().x, visualizer.originalMin().y, visualizer.originalMax().y);
  return 0;
}

}  // namespace

void AddTopViewCommand(CLI::App& app, int& exitCode) {
  const auto options = std::make_shared<Options>();
  CLI::App* cmd =
      app.add_subcommand("top-view", "Draw the top view of trusses (or of a car template) into a PNG");
  CLI::Option* truss =
      cmd->add_option("--truss", options->trusses, "Truss files to draw together")->expected(1, -1);
  CLI::Option* carTemplate = cmd->add_option("--template", options->templatePath,
                                             "Car template under the content folder, e.g. templates/democar");
  // Giving both options is rejected by the parser. Giving neither is not, so the callback tests
  // for that itself.
  truss->excludes(carTemplate);
  cmd->add_option("--content", options->content, "Content folder")->capture_default_str();
  cmd->add_option("--size", options->size, "Image rectangle WxH; the texture fills one side")
      ->capture_default_str();
  cmd->add_option("--thickness", options->thickness, "Line width in pixels")->capture_default_str();
  cmd->add_option("--line-color", options->lineColor, "Link colour r g b a (its alpha is scaled by height)")
      ->expected(4)
      ->capture_default_str();
  cmd->add_option("--out", options->out, "PNG to write")->required();
  // The captured option pointers belong to the command, which also holds this callback, so they
  // stay valid whenever it runs.
  cmd->callback([options, truss, carTemplate, &exitCode] {
    if (truss->count() == 0 && carTemplate->count() == 0) {
      engine::Log::Error("top-view: give --truss FILE... or --template PATH");
      exitCode = 2;
      return;
    }
    exitCode = Run(*options);
  });
}
