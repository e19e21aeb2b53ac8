#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class GameObject;
class Sprite;
} // namespace engine

namespace game {

// The root component of a level asset. Its first child is the layout template, kept hidden;
// every attempt plays on a fresh copy of it, so nothing the previous attempt changed survives.
// The level's content signals a win or a loss through it.
class LevelMap : public engine::Component {
public:
    int mission = 0;
    int missionLevel = 0;
    int level = -1;
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::GameObject> tempMap;
    engine::Ref<engine::GameObject> cloneMap;
    engine::Ref<engine::GameObject> dynamicObj;
    engine::Ref<engine::GameObject> dynamicContent;
    engine::Ref<engine::GameObject> cloneDynamicObj;
    bool isAttached = false;
    engine::Ref<engine::GameObject> next;
    bool isCollectedCard = false;
    std::shared_ptr<const engine::Sprite> indicatorSprite;
    bool canPlaySFX = true;
    int t = 0;
    bool isInit = false;
    bool isFinished = false;

    // The level the level manager has loaded and shows; it sets this.
    static inline engine::Ref<LevelMap> loaded;

    static void Describe(engine::ComponentTypeBuilder<LevelMap>& b);

    // A level opened on its own (a designer's preview) has had no SetUp from the level manager:
    // it makes its first working copy itself.
    void Start() override;

    virtual void OnDrag() {}
    virtual void ShowHint() {}
    virtual void Attach(engine::GameObject* content);
    virtual void Init();
    virtual void Check() {}
    virtual void Finish();
    virtual void Lose();
    virtual void SetUp(int level);
    virtual void Show();
    virtual void Deactive();

    void Active() { Show(); }
    void MakeClone();
    // A key card is carried: its sprite shows over the heroes until a card reader uses it.
    void CollectedCardDoor(std::shared_ptr<const engine::Sprite> s);
    void UsingCardDoor();
    void ResetPlaySFX() { canPlaySFX = true; }
    void DestroyCoin() {}

    // The level map an object of a level belongs to: the nearest above it, else the loaded
    // one; null outside a level.
    static LevelMap* Current(const engine::GameObject* from);

protected:
    // The first child, as the template: hidden, so it never plays.
    void TakeTemplate();
};

} // namespace game
