/*
 * Builds one bolt from cloned line renderers and lays fresh points along them at each draw. Init
 * must come first, as it makes the lines and leaves them disabled; Activate then enables them.
 * DrawLightning does not look at the active flag, so points drawn before Activate are set but stay
 * unseen. A line that is gone is skipped wherever the lines are used.
 */
#include "game/hazards/LightningBolt.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/JaggedLineRenderer.h"
#include "engine/render/LineRenderer.h"

#include <cmath>

namespace game {

namespace {

engine::LineRenderer* CloneLine(engine::GameObject* source, engine::Transform* parent) {
    if (!source) return nullptr;
    engine::GameObject* copy = engine::Instantiate(source, parent);
    // The object is switched on whatever the template's state, because Init hides the copy through
    // its renderer and Activate enables nothing but renderers.
    copy->SetActive(true);
    return copy->GetComponent<engine::LineRenderer>();
}

} // namespace

LightningBolt::LightningBolt(float segmentLength, int index)
    : SegmentLength(segmentLength), index(index) {}

void LightningBolt::Init(int lineRendererCount, engine::GameObject* lineTemplate,
                         engine::GameObject* lightTemplate, engine::Transform* parent) {
    lineRenderer.clear();
    // Without a template no line is added, so the list stays empty and the later loops have
    // nothing to do.
    for (int i = 0; i < lineRendererCount; ++i)
        if (engine::LineRenderer* line = CloneLine(lineTemplate, parent)) {
            line->SetEnabled(false);
            lineRenderer.emplace_back(line);
        }
    lightRenderer = CloneLine(lightTemplate, parent);
    if (engine::LineRenderer* light = lightRenderer.Get()) light->SetEnabled(false);
    isActive = false;
}

void LightningBolt::Activate() {
    for (auto& ref : lineRenderer)
        if (engine::LineRenderer* line = ref.Get()) line->SetEnabled(true);
    if (engine::LineRenderer* light = lightRenderer.Get()) light->SetEnabled(true);
    isActive = true;
}

int LightningBolt::VertexCount(float distance) const {
    // A length of 0 or less (bad content) draws the short bolt rather than dividing by it.
    if (!(SegmentLength > 0) || distance <= SegmentLength) return 4;
    // Whole segments plus two: with a SegmentLength of 0.25, a bolt 1 unit long gives 4 + 2 = 6
    // vertices.
    return int(std::floor(distance / SegmentLength)) + 2;
}

void LightningBolt::DrawLightning(engine::Vector2 source, engine::Vector2 target) {
    int count = VertexCount((target - source).Length());
    for (auto& ref : lineRenderer) {
        engine::LineRenderer* line = ref.Get();
        if (!line) continue;
        // k / n rather than k / (n - 1): the last segment is the longest.
        engine::JaggedLineRenderer::Lay(*line, source, target, count, float(count), [](float) {
            float dx = engine::Random::Range(-kJitter, kJitter);
            float dy = engine::Random::Range(-kJitter, kJitter);
            return engine::Vector3(dx, dy, 0);
        });
    }
    // The glow is two points without jitter. Both ends share one colour, whose alpha is drawn
    // between 0.2 and 1, so it flickers evenly along its length.
    if (engine::LineRenderer* light = lightRenderer.Get()) {
        light->SetPositionCount(2);
        light->SetPosition(0, source);
        light->SetPosition(1, target);
        engine::Color glow{kGlowR, kGlowG, kGlowB, engine::Random::Range(0.2f, 1.0f)};
        light->startColor = glow;
        light->endColor = glow;
    }
}

} // namespace game
