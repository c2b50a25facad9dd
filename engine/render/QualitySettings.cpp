/*
 * Forwards static calls to the QualityState module of the current runtime, which holds the values
 * and does the range checks. Each call looks the module up again through State, so nothing is
 * cached here and a change of runtime takes effect at the next call.
 */
#include "engine/render/QualitySettings.h"

#include "engine/core/Runtime.h"
#include "engine/render/QualityState.h"

namespace engine {
namespace {
QualityState* State() {
  Runtime* runtime = Runtime::TryCurrent();
  return runtime ? &runtime->Module<QualityState>() : nullptr;
}
}  // namespace

int QualitySettings::GetQualityLevel() {
  const QualityState* s = State();
  return s ? s->level() : 0;
}

void QualitySettings::SetQualityLevel(int index, bool /*applyExpensiveChanges*/) {
  if (QualityState* s = State()) s->SetLevel(index);
}

// Names come in level order, so a position in the result is the index SetQualityLevel takes. They
// are copies, and the list is empty without a runtime.
std::vector<std::string> QualitySettings::names() {
  std::vector<std::string> out;
  if (const QualityState* s = State()) {
    for (const auto& level : s->levels()) out.push_back(level.name);
  }
  return out;
}

RenderPipelineAsset* QualitySettings::renderPipeline() {
  const QualityState* s = State();
  return s ? s->renderPipeline() : nullptr;
}

float QualitySettings::lodBias() {
  const QualityState* s = State();
  return s ? s->lodBias() : 1.0f;
}

void QualitySettings::SetLodBias(float bias) {
  if (QualityState* s = State()) s->SetLodBias(bias);
}

int QualitySettings::masterTextureLimit() {
  const QualityState* s = State();
  return s ? s->masterTextureLimit() : 0;
}

void QualitySettings::SetMasterTextureLimit(int limit) {
  if (QualityState* s = State()) s->SetMasterTextureLimit(limit);
}

int QualitySettings::vSyncCount() {
  const QualityState* s = State();
  return s ? s->vSyncCount() : 1;
}

void QualitySettings::SetVSyncCount(int count) {
  if (QualityState* s = State()) s->SetVSyncCount(count);
}

}  // namespace engine
