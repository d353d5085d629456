#pragma once
// The ViRereza story: seventeen tap-to-discover scenes in the word-list dialect (presses over the
// story player's buttons reach them too), each a table over the tappable scene engine with its
// few own reactions (the night banner, the smoke, the colour picks, the whale's steps, the
// people cycle, the butterflies), and the two wandering movers of its pages.
#include "app/players/legacy/TapEngine.h"
#include "platform/core/Math.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Legacy::ViRereza {

// A scene's table and, per marker value with a row, the clip field of the word it speaks ("" for
// a row that speaks none).
struct SceneInfo {
    int number = 0;
    std::shared_ptr<const SceneTable> table;
    std::map<int, std::string> spoken;
};

// The seventeen scenes in order (Touch_Scenc_01 .. 17).
const std::vector<SceneInfo>& Scenes();

// The colours the shirt (scene 03) and the sky (scene 13) are picked from.
const std::vector<std::string>& ShirtColours();
const std::vector<std::string>& SkyColours();

// Wandering: drifts towards a random target near where it stands, and picks the next target
// around where it is once it comes within 0.5 of the last one. Its z is 0 once it moves.
class Wander : public platform::Component {
public:
    float Speed = 0;
    platform::Vector2 TargetPos;
    float MovSpeed = 0, posX = 0, posY = 0; // carried by the templates, not read

    void Start() override;
    void Update() override;

    // The shared random source of every mover (tests seed it).
    static platform::Random& random();

    static void Describe(platform::TypeBuilder<Wander>& t) {
        t.Field("Speed", &Wander::Speed)
            .Field("TargetPos", &Wander::TargetPos)
            .Field("MovSpeed", &Wander::MovSpeed)
            .Field("posX", &Wander::posX)
            .Field("posY", &Wander::posY);
    }

protected:
    Wander(float radius, float minSpeed, float maxSpeed) : radius_(radius), minSpeed_(minSpeed), maxSpeed_(maxSpeed) {}
    void NewTarget();

private:
    float radius_, minSpeed_, maxSpeed_;
};

class BubblesMovment : public Wander {
public:
    BubblesMovment() : Wander(4, 0.1f, 0.2f) {}
    static void Describe(platform::TypeBuilder<BubblesMovment>& t) { t.Inherit<Wander>(); }
};

class FishesMove : public Wander {
public:
    FishesMove() : Wander(1, 0.09f, 0.16f) {}
    static void Describe(platform::TypeBuilder<FishesMove>& t) { t.Inherit<Wander>(); }
};

} // namespace Legacy::ViRereza
