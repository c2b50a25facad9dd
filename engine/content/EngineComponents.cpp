/*
 * Fills a ComponentRegistry with the names under which content documents can create and set the
 * engine's components, value types and effects. Control enters at RegisterEngineComponents, which
 * adds Transform and then runs the physics, render, audio and UI groups; the UI group itself runs
 * the graphics and controls groups. Inside a group, enums and records are registered ahead of the
 * components whose properties take them. A component is one chained statement that pairs a
 * document key with a getter and a setter, or a key with an event. The registry passed by
 * reference is the only state the functions share.
 */
#include "engine/content/EngineComponents.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/AdditionalLightData.h"
#include "engine/render/Bloom.h"
#include "engine/render/Camera.h"
#include "engine/render/GizmoDrawing.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Volume.h"
#include "engine/render/VolumeProfile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

namespace {

// The strings in these tables are the document format. Renaming a C++ accessor only needs the
// member pointer changed, but changing a string means documents that use the old key no longer
// match it.
void RegisterPhysics(ComponentRegistry& r) {
  // An enum gets no document name of its own. The field codec looks it up by its C++ type and the
  // strings here are the spellings of its values, so a value left out of the list has no text
  // form.
  r.Enum<ForceMode>({{"Force", ForceMode::Force},
                     {"Acceleration", ForceMode::Acceleration},
                     {"Impulse", ForceMode::Impulse},
                     {"VelocityChange", ForceMode::VelocityChange}});
  // Value names need to be unique only within one enum, because each table belongs to one C++
  // type.
  r.Enum<QueryTriggerInteraction>({{"UseGlobal", QueryTriggerInteraction::UseGlobal},
                                   {"Ignore", QueryTriggerInteraction::Ignore},
                                   {"Collide", QueryTriggerInteraction::Collide}});
  // isTrigger belongs to the Collider base, but Collider itself is not registered, so each
  // collider type lists it again. A new property on Collider needs a line in every collider chain
  // below to be settable on all of them.
  r.Register<SphereCollider>("SphereCollider")
      .Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger)
      .Property("center", &SphereCollider::center, &SphereCollider::SetCenter)
      .Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
  // Same layout as the sphere, with size in place of radius. center is each shape's own member and
  // not one of Collider, hence the different class in the member pointers.
  r.Register<BoxCollider>("BoxCollider")
      .Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger)
      .Property("center", &BoxCollider::center, &BoxCollider::SetCenter)
      .Property("size", &BoxCollider::size, &BoxCollider::SetSize);
  // radius, height and direction are independent keys with a setter each, so any rule that ties
  // them together, such as a least height for a radius, has to be kept by CapsuleCollider and not
  // by this table.
  r.Register<CapsuleCollider>("CapsuleCollider")
      .Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger)
      .Property("center", &CapsuleCollider::center, &CapsuleCollider::SetCenter)
      .Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius)
      .Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight)
      .Property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
  // sharedMesh and convex have no counterpart on the other colliders, and there is no center key:
  // unlike the sphere, box and capsule, this collider exposes no offset to documents.
  r.Register<MeshCollider>("MeshCollider")
      .Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger)
      .Property("sharedMesh", &MeshCollider::sharedMesh, &MeshCollider::SetSharedMesh)
      .Property("convex", &MeshCollider::convex, &MeshCollider::SetConvex);
  // Only configuration is exposed here. Motion state such as velocity has no key, so a document
  // cannot give a body a starting speed through this table.
  r.Register<Rigidbody>("Rigidbody")
      .Property("mass", &Rigidbody::mass, &Rigidbody::SetMass)
      .Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic)
      .Property("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity)
      .Property("drag", &Rigidbody::drag, &Rigidbody::SetDrag)
      .Property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag);
}

// Covers cameras, lights, renderers, particles and volumes. Bloom, at the end, goes in through
// Asset instead of Register because it is an entry of a profile and not a component placed on an
// object; its active flag comes from the VolumeComponent base, so a further effect has to list
// that key again.
void RegisterRender(ComponentRegistry& r) {
  // Spellings for the clearFlags property of Camera further down.
  r.Enum<CameraClearFlags>({{"Skybox", CameraClearFlags::Skybox},
                            {"SolidColor", CameraClearFlags::SolidColor},
                            {"Depth", CameraClearFlags::Depth},
                            {"Nothing", CameraClearFlags::Nothing}});
  // Spellings for the lightType property of Light. "Point" is used again by the particle shapes
  // below without a clash, since the lookup starts from the C++ enum type.
  r.Enum<LightType>(
      {{"Directional", LightType::Directional}, {"Point", LightType::Point}, {"Spot", LightType::Spot}});
  // Spellings for the shadows property of Light. No shadows is written as the text "None", not as
  // null or false.
  r.Enum<LightShadows>(
      {{"None", LightShadows::None}, {"Hard", LightShadows::Hard}, {"Soft", LightShadows::Soft}});
  // Spellings for the bakeType property of Light.
  r.Enum<LightmapBakeType>({{"Realtime", LightmapBakeType::Realtime},
                            {"Baked", LightmapBakeType::Baked},
                            {"Mixed", LightmapBakeType::Mixed}});

  // Registered with a name and no properties: documents can refer to the type, but there is
  // nothing on it for them to set.
  r.Register<GizmoDrawing>("GizmoDrawing");
  // The document key is "mesh" while the accessors are the sharedMesh pair. The key is what
  // documents depend on, so the two names may differ.
  r.Register<MeshFilter>("MeshFilter").Property("mesh", &MeshFilter::sharedMesh, &MeshFilter::SetSharedMesh);
  // The three keys are members of the Renderer base, bound here for MeshRenderer and once more for
  // LineRenderer. The "materials" key goes through the sharedMaterials accessors and holds a list,
  // even for a mesh with a single material.
  r.Register<MeshRenderer>("MeshRenderer")
      .Property("materials", &Renderer::sharedMaterials, &Renderer::SetSharedMaterials)
      .Property("castShadows", &Renderer::castShadows, &Renderer::SetCastShadows)
      .Property("receiveShadows", &Renderer::receiveShadows, &Renderer::SetReceiveShadows);
  // Repeats the Renderer keys, then adds the line's own. The positions setter is a lambda, which
  // shows that Property takes any callable of the form (object, value) as well as a member
  // function. The list codec builds the whole vector before it reports success, so a list with one
  // malformed point is refused as a whole and the lambda is not given the good part.
  r.Register<LineRenderer>("LineRenderer")
      .Property("materials", &Renderer::sharedMaterials, &Renderer::SetSharedMaterials)
      .Property("castShadows", &Renderer::castShadows, &Renderer::SetCastShadows)
      .Property("receiveShadows", &Renderer::receiveShadows, &Renderer::SetReceiveShadows)
      .Property("positions", &LineRenderer::positions,
                [](LineRenderer& l, const std::vector<Vector3>& p) { l.SetPositions(p); })
      .Property("startWidth", &LineRenderer::startWidth, &LineRenderer::SetStartWidth)
      .Property("endWidth", &LineRenderer::endWidth, &LineRenderer::SetEndWidth)
      .Property("startColor", &LineRenderer::startColor, &LineRenderer::SetStartColor)
      .Property("endColor", &LineRenderer::endColor, &LineRenderer::SetEndColor)
      .Property("useWorldSpace", &LineRenderer::useWorldSpace, &LineRenderer::SetUseWorldSpace)
      .Property("loop", &LineRenderer::loop, &LineRenderer::SetLoop);
  // No line here says how a value is encoded; that follows from the C++ type of the property
  // through its FieldCodec. Changing the type of an accessor, for example from a number to an
  // enum, therefore changes what documents must contain even when the key stays the same.
  r.Register<Camera>("Camera")
      .Property("fieldOfView", &Camera::fieldOfView, &Camera::SetFieldOfView)
      .Property("nearClipPlane", &Camera::nearClipPlane, &Camera::SetNearClipPlane)
      .Property("farClipPlane", &Camera::farClipPlane, &Camera::SetFarClipPlane)
      .Property("depth", &Camera::depth, &Camera::SetDepth)
      .Property("clearFlags", &Camera::clearFlags, &Camera::SetClearFlags)
      .Property("backgroundColor", &Camera::backgroundColor, &Camera::SetBackgroundColor)
      .Property("cullingMask", &Camera::cullingMask, &Camera::SetCullingMask)
      .Property("rect", &Camera::rect, &Camera::SetRect);
  // lightType, shadows and bakeType take their texts from the three light enums above. Keys such
  // as range and spotAngle are accepted for every light, whatever its lightType, because the table
  // has no conditions between properties.
  r.Register<Light>("Light")
      .Property("lightType", &Light::type, &Light::SetType)  // "type" names the component itself
      .Property("color", &Light::color, &Light::SetColor)
      .Property("intensity", &Light::intensity, &Light::SetIntensity)
      .Property("range", &Light::range, &Light::SetRange)
      .Property("spotAngle", &Light::spotAngle, &Light::SetSpotAngle)
      .Property("shadows", &Light::shadows, &Light::SetShadows)
      .Property("shadowStrength", &Light::shadowStrength, &Light::SetShadowStrength)
      .Property("bakeType", &Light::bakeType, &Light::SetBakeType)
      .Property("cullingMask", &Light::cullingMask, &Light::SetCullingMask);
  // A component of its own beside Light, so a document sets these values in a separate entry and
  // not among the keys of the light. Both bias keys are stored independently of
  // usePipelineSettings: setting one does not switch the flag.
  r.Register<AdditionalLightData>("AdditionalLightData")
      .Property("usePipelineSettings", &AdditionalLightData::usePipelineSettings,
                &AdditionalLightData::SetUsePipelineSettings)
      .Property("shadowDepthBias", &AdditionalLightData::shadowDepthBias,
                &AdditionalLightData::SetShadowDepthBias)
      .Property("shadowNormalBias", &AdditionalLightData::shadowNormalBias,
                &AdditionalLightData::SetShadowNormalBias);
  // Spellings for the shapeType property of ParticleSystem.
  r.Enum<ParticleSystemShapeType>({{"Point", ParticleSystemShapeType::Point},
                                   {"Sphere", ParticleSystemShapeType::Sphere},
                                   {"Box", ParticleSystemShapeType::Box},
                                   {"Cone", ParticleSystemShapeType::Cone}});
  // Spellings for the simulationSpace property of ParticleSystem.
  r.Enum<ParticleSystemSimulationSpace>(
      {{"Local", ParticleSystemSimulationSpace::Local}, {"World", ParticleSystemSimulationSpace::World}});
  // A record is a plain struct, so its fields are bound by data member pointer, with no getter or
  // setter to check the values. One burst is written as an object such as {"time": 0.5, "count":
  // 20}, and the bursts property of ParticleSystem takes a list of them.
  r.Record<ParticleSystem::Burst>("ParticleSystem.Burst")
      .Field("time", &ParticleSystem::Burst::time)
      .Field("count", &ParticleSystem::Burst::count);
  // All settings sit on one flat level; the only nested objects are the entries of bursts.
  // startSpeed, startSize and startColor each have a partner key ending in Max, while
  // startLifetime has none. The shape keys are all accepted for every shapeType, and the
  // overLifetime values can be given while their Enabled flag is false, so a document may carry
  // values for a feature that is switched off.
  r.Register<ParticleSystem>("ParticleSystem")
      .Property("duration", &ParticleSystem::duration, &ParticleSystem::SetDuration)
      .Property("loop", &ParticleSystem::loop, &ParticleSystem::SetLoop)
      .Property("playOnAwake", &ParticleSystem::playOnAwake, &ParticleSystem::SetPlayOnAwake)
      .Property("startLifetime", &ParticleSystem::startLifetime, &ParticleSystem::SetStartLifetime)
      .Property("startSpeed", &ParticleSystem::startSpeed, &ParticleSystem::SetStartSpeed)
      .Property("startSize", &ParticleSystem::startSize, &ParticleSystem::SetStartSize)
      .Property("startColor", &ParticleSystem::startColor, &ParticleSystem::SetStartColor)
      .Property("maxParticles", &ParticleSystem::maxParticles, &ParticleSystem::SetMaxParticles)
      .Property("rateOverTime", &ParticleSystem::rateOverTime, &ParticleSystem::SetRateOverTime)
      .Property("bursts", &ParticleSystem::bursts, &ParticleSystem::SetBursts)
      .Property("useUnscaledTime", &ParticleSystem::useUnscaledTime, &ParticleSystem::SetUseUnscaledTime)
      .Property("startSpeedMax", &ParticleSystem::startSpeedMax, &ParticleSystem::SetStartSpeedMax)
      .Property("startSizeMax", &ParticleSystem::startSizeMax, &ParticleSystem::SetStartSizeMax)
      .Property("startColorMax", &ParticleSystem::startColorMax, &ParticleSystem::SetStartColorMax)
      .Property("randomStartColor", &ParticleSystem::randomStartColor, &ParticleSystem::SetRandomStartColor)
      .Property("gravityModifier", &ParticleSystem::gravityModifier, &ParticleSystem::SetGravityModifier)
      .Property("simulationSpace", &ParticleSystem::simulationSpace, &ParticleSystem::SetSimulationSpace)
      .Property("randomSeed", &ParticleSystem::randomSeed, &ParticleSystem::SetRandomSeed)
      .Property("shapeType", &ParticleSystem::shapeType, &ParticleSystem::SetShapeType)
      .Property("shapeRadius", &ParticleSystem::shapeRadius, &ParticleSystem::SetShapeRadius)
      .Property("shapeAngle", &ParticleSystem::shapeAngle, &ParticleSystem::SetShapeAngle)
      .Property("shapeBoxSize", &ParticleSystem::shapeBoxSize, &ParticleSystem::SetShapeBoxSize)
      .Property("colorOverLifetimeEnabled", &ParticleSystem::colorOverLifetimeEnabled,
                &ParticleSystem::SetColorOverLifetimeEnabled)
      .Property("colorOverLifetimeStart", &ParticleSystem::colorOverLifetimeStart,
                &ParticleSystem::SetColorOverLifetimeStart)
      .Property("colorOverLifetimeEnd", &ParticleSystem::colorOverLifetimeEnd,
                &ParticleSystem::SetColorOverLifetimeEnd)
      .Property("sizeOverLifetimeEnabled", &ParticleSystem::sizeOverLifetimeEnabled,
                &ParticleSystem::SetSizeOverLifetimeEnabled)
      .Property("sizeOverLifetime", &ParticleSystem::sizeOverLifetime, &ParticleSystem::SetSizeOverLifetime)
      .Property("material", &ParticleSystem::material, &ParticleSystem::SetMaterial);
  // The "profile" key is bound to the sharedProfile accessors. The effects are not listed on the
  // volume: they are entries of the profile, and the Bloom registration below describes how one is
  // read.
  r.Register<Volume>("Volume")
      .Property("profile", &Volume::sharedProfile, &Volume::SetSharedProfile)
      .Property("isGlobal", &Volume::isGlobal, &Volume::SetIsGlobal)
      .Property("weight", &Volume::weight, &Volume::SetWeight)
      .Property("priority", &Volume::priority, &Volume::SetPriority);
  // Post-processing effects, as the entries of a ".volume.json" profile.
  r.Asset<Bloom>("Bloom")
      .Property("active", &VolumeComponent::active, &VolumeComponent::SetActive)
      .Property("intensity", &Bloom::intensity, &Bloom::SetIntensity)
      .Property("threshold", &Bloom::threshold, &Bloom::SetThreshold)
      .Property("scatter", &Bloom::scatter, &Bloom::SetScatter)
      .Property("tint", &Bloom::tint, &Bloom::SetTint);
}

// Audio needs no enums or records of its own, so the group consists of the two component chains.
void RegisterAudio(ComponentRegistry& r) {
  // The key "outputAudioMixerGroup" maps to the accessors named outputMixer; keep the key when
  // touching them. playOnAwake is plain data here, and setting it does not go through any play
  // call in this table. minDistance and maxDistance have separate setters, so their order relative
  // to each other is not checked here.
  r.Register<AudioSource>("AudioSource")
      .Property("clip", &AudioSource::clip, &AudioSource::SetClip)
      .Property("outputAudioMixerGroup", &AudioSource::outputMixer, &AudioSource::SetOutputMixer)
      .Property("volume", &AudioSource::volume, &AudioSource::SetVolume)
      .Property("pitch", &AudioSource::pitch, &AudioSource::SetPitch)
      .Property("loop", &AudioSource::loop, &AudioSource::SetLoop)
      .Property("mute", &AudioSource::mute, &AudioSource::SetMute)
      .Property("playOnAwake", &AudioSource::playOnAwake, &AudioSource::SetPlayOnAwake)
      .Property("spatialBlend", &AudioSource::spatialBlend, &AudioSource::SetSpatialBlend)
      .Property("minDistance", &AudioSource::minDistance, &AudioSource::SetMinDistance)
      .Property("maxDistance", &AudioSource::maxDistance, &AudioSource::SetMaxDistance);
  // Has no settings, so a document entry for it can carry no property values.
  r.Register<AudioListener>("AudioListener");
}

// Holds the drawable UI elements, Image and Text, with the enums they need. RegisterUi calls it,
// so the public entry point does not name it.
void RegisterGraphics(ComponentRegistry& r) {
  // Spellings for the imageType property of Image. Type is nested in Image, which keeps this table
  // apart from LightType and the other enums.
  r.Enum<Image::Type>({{"Simple", Image::Type::Simple},
                       {"Sliced", Image::Type::Sliced},
                       {"Tiled", Image::Type::Tiled},
                       {"Filled", Image::Type::Filled}});
  // Spellings for the fillMethod property of Image, two straight directions and three radial ones.
  r.Enum<Image::FillMethod>({{"Horizontal", Image::FillMethod::Horizontal},
                             {"Vertical", Image::FillMethod::Vertical},
                             {"Radial90", Image::FillMethod::Radial90},
                             {"Radial180", Image::FillMethod::Radial180},
                             {"Radial360", Image::FillMethod::Radial360}});
  // Spellings for the alignment property of Text. Each name gives the vertical part first and the
  // horizontal part second, so text at the top right is "UpperRight" and the reversed form
  // "RightUpper" is not a known name.
  r.Enum<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                      {"UpperCenter", TextAnchor::UpperCenter},
                      {"UpperRight", TextAnchor::UpperRight},
                      {"MiddleLeft", TextAnchor::MiddleLeft},
                      {"MiddleCenter", TextAnchor::MiddleCenter},
                      {"MiddleRight", TextAnchor::MiddleRight},
                      {"LowerLeft", TextAnchor::LowerLeft},
                      {"LowerCenter", TextAnchor::LowerCenter},
                      {"LowerRight", TextAnchor::LowerRight}});
  // color and raycastTarget belong to the Graphic base and are listed again for Text. The fill
  // keys are accepted whatever imageType says, so a "Simple" image may still carry a fillAmount.
  r.Register<Image>("Image")
      .Property("color", &Graphic::color, &Graphic::SetColor)
      .Property("raycastTarget", &Graphic::raycastTarget, &Graphic::SetRaycastTarget)
      .Property("sprite", &Image::sprite, &Image::SetSprite)
      .Property("imageType", &Image::type, &Image::SetType)  // "type" names the component itself
      .Property("fillMethod", &Image::fillMethod, &Image::SetFillMethod)
      .Property("fillOrigin", &Image::fillOrigin, &Image::SetFillOrigin)
      .Property("fillClockwise", &Image::fillClockwise, &Image::SetFillClockwise)
      .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
      .Property("preserveAspect", &Image::preserveAspect, &Image::SetPreserveAspect);
  // Needs its own copy of the two Graphic keys, because a chain describes one type and nothing is
  // taken over from the chain of Image. The "text" key shares its name with the component only by
  // letter case: "Text" is the type and "text" the property.
  r.Register<Text>("Text")
      .Property("color", &Graphic::color, &Graphic::SetColor)
      .Property("raycastTarget", &Graphic::raycastTarget, &Graphic::SetRaycastTarget)
      .Property("text", &Text::text, &Text::SetText)
      .Property("fontSize", &Text::fontSize, &Text::SetFontSize)
      .Property("alignment", &Text::alignment, &Text::SetAlignment)
      .Property("richText", &Text::richText, &Text::SetRichText);
}

// Holds the interactive controls. Button, Toggle, Slider and Dropdown all take interactable,
// targetGraphic and colors from the Selectable base and repeat those three lines, so a new
// Selectable property has to be added in four places.
void RegisterControls(ComponentRegistry& r) {
  // One record serves the colors property of every control below. It has to be registered for that
  // property to be readable, since the codec for plain structs finds the field list by C++ type.
  r.Record<ColorBlock>("ColorBlock")
      .Field("normalColor", &ColorBlock::normalColor)
      .Field("highlightedColor", &ColorBlock::highlightedColor)
      .Field("pressedColor", &ColorBlock::pressedColor)
      .Field("disabledColor", &ColorBlock::disabledColor)
      .Field("colorMultiplier", &ColorBlock::colorMultiplier);
  // Spellings for the direction property of Slider.
  r.Enum<Slider::Direction>({{"LeftToRight", Slider::Direction::LeftToRight},
                             {"RightToLeft", Slider::Direction::RightToLeft},
                             {"BottomToTop", Slider::Direction::BottomToTop},
                             {"TopToBottom", Slider::Direction::TopToBottom}});
  // Event without a template argument declares that onClick carries no value. A binding to a
  // method with no parameters works directly, while a method with one parameter needs a fixed
  // "argument" in the document.
  r.Register<Button>("Button")
      .Property("interactable", &Selectable::interactable, &Selectable::SetInteractable)
      .Property("targetGraphic", &Selectable::targetGraphic, &Selectable::SetTargetGraphic)
      .Property("colors", &Selectable::colors, &Selectable::SetColors)
      .Event("onClick", &Button::onClick);
  // Registered as a component in its own right; a Toggle joins it through its group property, so
  // membership is written on the toggles and not as a list here.
  r.Register<ToggleGroup>("ToggleGroup")
      .Property("allowSwitchOff", &ToggleGroup::allowSwitchOff, &ToggleGroup::SetAllowSwitchOff);
  // isOn is written with SetIsOnWithoutNotify, so that loading a document does not raise
  // onValueChanged as if a user had clicked. Event<bool> means that a bound method with a single
  // bool parameter receives the new state; a method with a parameter of another type gets the
  // fixed argument from the document.
  r.Register<Toggle>("Toggle")
      .Property("interactable", &Selectable::interactable, &Selectable::SetInteractable)
      .Property("targetGraphic", &Selectable::targetGraphic, &Selectable::SetTargetGraphic)
      .Property("colors", &Selectable::colors, &Selectable::SetColors)
      .Property("graphic", &Toggle::graphic, &Toggle::SetGraphic)
      .Property("group", &Toggle::group, &Toggle::SetGroup)
      .Property("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify)
      .Event<bool>("onValueChanged", &Toggle::onValueChanged);
  // value is likewise set without notifying. The event carries a float even when wholeNumbers is
  // on, so a bound method has to take a float to receive it; one that takes an int does not match
  // and needs a fixed argument. minValue, maxValue and value are separate keys, each with its own
  // setter.
  r.Register<Slider>("Slider")
      .Property("interactable", &Selectable::interactable, &Selectable::SetInteractable)
      .Property("targetGraphic", &Selectable::targetGraphic, &Selectable::SetTargetGraphic)
      .Property("colors", &Selectable::colors, &Selectable::SetColors)
      .Property("fillRect", &Slider::fillRect, &Slider::SetFillRect)
      .Property("handleRect", &Slider::handleRect, &Slider::SetHandleRect)
      .Property("direction", &Slider::direction, &Slider::SetDirection)
      .Property("minValue", &Slider::minValue, &Slider::SetMinValue)
      .Property("maxValue", &Slider::maxValue, &Slider::SetMaxValue)
      .Property("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers)
      .Property("value", &Slider::value, &Slider::SetValueWithoutNotify)
      .Event<float>("onValueChanged", &Slider::onValueChanged);
  // The dotted name follows the C++ nesting. An entry of the options list is an object with these
  // two keys, for example {"text": "Low", "image": null} for one without a picture.
  r.Record<Dropdown::OptionData>("Dropdown.OptionData")
      .Field("text", &Dropdown::OptionData::text)
      .Field("image", &Dropdown::OptionData::image);
  // The option list is set through a lambda because Dropdown is filled by two calls and not by a
  // single setter. The event carries an int, the type a bound method must take to receive the
  // selection.
  r.Register<Dropdown>("Dropdown")
      .Property("interactable", &Selectable::interactable, &Selectable::SetInteractable)
      .Property("targetGraphic", &Selectable::targetGraphic, &Selectable::SetTargetGraphic)
      .Property("colors", &Selectable::colors, &Selectable::SetColors)
      .Property("captionText", &Dropdown::captionText, &Dropdown::SetCaptionText)
      .Property("captionImage", &Dropdown::captionImage, &Dropdown::SetCaptionImage)
      .Property("options", &Dropdown::options,
                [](Dropdown& d, const std::vector<Dropdown::OptionData>& options) {
                  // Clearing first makes the property replace the list instead of adding to it.
                  // With 3 options present and 2 in the document the result is 2; without this
                  // call it would be 5.
                  d.ClearOptions();
                  // An empty list in the document is valid and leaves the dropdown without
                  // options, since the clear has already happened.
                  d.AddOptions(options);
                })
      .Property("value", &Dropdown::value, &Dropdown::SetValueWithoutNotify)
      .Event<int>("onValueChanged", &Dropdown::onValueChanged);
}

// Registers the layout and canvas types itself, then hands over to the two functions for the
// visible elements and the controls.
void RegisterUi(ComponentRegistry& r) {
  // Spellings for the renderMode property of Canvas.
  r.Enum<RenderMode>({{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                      {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                      {"WorldSpace", RenderMode::WorldSpace}});
  // Spellings for the uiScaleMode property of CanvasScaler.
  r.Enum<CanvasScaler::ScaleMode>({{"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
                                   {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize}});
  // worldCamera can be given in any renderMode; the table does not tie the two together.
  r.Register<Canvas>("Canvas")
      .Property("renderMode", &Canvas::renderMode, &Canvas::SetRenderMode)
      .Property("sortingOrder", &Canvas::sortingOrder, &Canvas::SetSortingOrder)
      .Property("worldCamera", &Canvas::worldCamera, &Canvas::SetWorldCamera);
  // The keys of both scale modes are always accepted: scaleFactor next to referenceResolution and
  // matchWidthOrHeight. A document can thus hold values for the mode that is not selected.
  r.Register<CanvasScaler>("CanvasScaler")
      .Property("uiScaleMode", &CanvasScaler::uiScaleMode, &CanvasScaler::SetUiScaleMode)
      .Property("scaleFactor", &CanvasScaler::scaleFactor, &CanvasScaler::SetScaleFactor)
      .Property("referenceResolution", &CanvasScaler::referenceResolution,
                &CanvasScaler::SetReferenceResolution)
      .Property("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight,
                &CanvasScaler::SetMatchWidthOrHeight);
  // Five independent keys describe the rectangle. There is no key for a final width or height, so
  // a document has to express size through the anchors and sizeDelta.
  r.Register<RectTransform>("RectTransform")
      .Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
      .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
      .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition)
      .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
      .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot);
  // The fields are read by name, so their order in a document does not matter, unlike the array
  // form used for vectors and rectangles.
  r.Record<VerticalLayoutGroup::Padding>("VerticalLayoutGroup.Padding")
      .Field("left", &VerticalLayoutGroup::Padding::left)
      .Field("right", &VerticalLayoutGroup::Padding::right)
      .Field("top", &VerticalLayoutGroup::Padding::top)
      .Field("bottom", &VerticalLayoutGroup::Padding::bottom);
  // padding takes the record registered just above as a nested object, while spacing is a value of
  // its own on the component.
  r.Register<VerticalLayoutGroup>("VerticalLayoutGroup")
      .Property("padding", &VerticalLayoutGroup::padding, &VerticalLayoutGroup::SetPadding)
      .Property("spacing", &VerticalLayoutGroup::spacing, &VerticalLayoutGroup::SetSpacing)
      .Property("childControlWidth", &VerticalLayoutGroup::childControlWidth,
                &VerticalLayoutGroup::SetChildControlWidth);
  // interactable here is a member of CanvasGroup itself and has nothing to do with the Selectable
  // property of the same name on the controls, which is why the member pointers differ.
  r.Register<CanvasGroup>("CanvasGroup")
      .Property("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha)
      .Property("interactable", &CanvasGroup::interactable, &CanvasGroup::SetInteractable)
      .Property("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::SetBlocksRaycasts)
      .Property("ignoreParentGroups", &CanvasGroup::ignoreParentGroups, &CanvasGroup::SetIgnoreParentGroups);
  // The graphics and controls groups are reached only through these two calls; dropping one would
  // leave its components unknown to documents while the rest of the UI still loads.
  RegisterGraphics(r);
  RegisterControls(r);
}

}  // namespace

// Puts everything into the one registry it is given and keeps no state of its own.
void RegisterEngineComponents(ComponentRegistry& registry) {
  // Every object has its transform already; documents refer to it but never add one.
  registry.Register<Transform>("Transform");
  // The four groups have no component in common, so each name is registered once. A new component
  // belongs in exactly one of them.
  RegisterPhysics(registry);
  RegisterRender(registry);
  RegisterAudio(registry);
  RegisterUi(registry);
}

}  // namespace engine
