/*
 * Runs the driving scene's helpers against small hand-built worlds: gate chains, traffic cars, a
 * pedestrian and finger drags. The mission tests first start a mode and level with play, then
 * build their objects and run one frame so that the new components have started. After that the
 * gate, sensor, sector and roof tests call the handlers directly instead of driving a car into a
 * trigger, and read the flags that result. The drag test needs no mission and brings its own
 * runtime and input state.
 */
#include "MissionFixture.h"

#include "driving/AICarScript.h"
#include "driving/BrakingSectorScript.h"
#include "driving/CheckPointManger.h"
#include "driving/CheckPointSR.h"
#include "driving/HumanAI.h"
#include "driving/InputManager.h"
#include "driving/PathScripts.h"
#include "driving/Respawn.h"
#include "driving/SensorSR.h"
#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "platform/render/MeshRenderer.h"

namespace {

// A checkpoint group of `n` gates under a CheckPointManger, the first gate
// shown, and a strip of n + 5 markers, in the mission scene.
struct Chain {
    pr::SceneObject* root;
    pr::SceneObject* group;
    pr::SceneObject* strip;
    // Gates are looked up by child index, and makeChain gives child k the checkpointNo k, so child
    // order and checking order agree.
    CheckPointSR* gate(int k) const { return group->child(k)->getComponent<CheckPointSR>(); }
    bool gateShown(int k) const { return group->child(k)->getComponent<pr::MeshRenderer>()->enabled(); }
};

Chain makeChain(pr::Runtime& rt, int n) {
    Chain c;
    c.root = rt.createObject("Checkpoints");
    c.strip = rt.createObject("Strip");
    // The strip holds kStripOffset markers ahead of the first gate's own, so gate k answers to
    // child k + 5: gate 0 to child 5, gate 2 to child 7.
    for (int i = 0; i < n + CheckPointManger::kStripOffset; ++i) rt.createObject("Marker", c.strip);
    c.group = rt.createObject("Group", c.root);
    // The group starts switched off so that a test can see the manager switch it on in the next
    // frame.
    c.group->setActive(false);
    for (int k = 0; k < n; ++k) {
        pr::SceneObject* gate = rt.createObject("Gate", c.group);
        gate->addComponent<pr::MeshRenderer>()->setEnabled(k == 0);
        rt.createObject("Sign", gate)->addComponent<pr::MeshRenderer>()->setEnabled(k == 0);
        gate->addComponent<CheckPointSR>()->checkpointNo = k;
    }
    auto* manager = c.root->addComponent<CheckPointManger>();
    // One group at index 0 is enough, since both checkpoint tests play level 0.
    manager->checkpoints = {c.group};
    manager->checkPointBG = c.strip;
    return c;
}

TEST_F(MissionTest, CheckpointsCountOnlyInOrder) {
    store.setInt("CkPointLevelID", 0);
    play(2, 0);
    Chain c = makeChain(rt, 3);
    frames(1);
    ASSERT_TRUE(c.group->activeSelf()) << "the current level's group is switched on";
    // Gate 2 is tried while gate 0 is still due, so the call must leave it unchecked. The same
    // call succeeds further down, once gates 0 and 1 are done.
    c.gate(2)->reached();
    EXPECT_FALSE(c.gate(2)->ischecked) << "the third before the second does nothing";
    c.gate(0)->reached();
    EXPECT_TRUE(c.gateShown(1));
    EXPECT_FALSE(c.gateShown(0));
    EXPECT_FALSE(c.strip->child(5)->activeSelf());
    c.gate(1)->reached();
    c.gate(2)->reached();
    EXPECT_TRUE(c.gate(2)->ischecked);
    EXPECT_FALSE(c.strip->child(7)->activeSelf()) << "Checkpoint mode hides the strip marker";
    EXPECT_TRUE(c.root->getComponent<CheckPointManger>()->isAllCheckPTchecked);
}

// With two gates the last one is gate 1 and its marker is child 6. In parking mode that marker
// stays on, while gate 0's child 5 goes off just as it does in Checkpoint mode; the last gate
// itself is still hidden.
TEST_F(MissionTest, ParkingCheckpointsKeepTheirStripMarker) {
    store.setInt("ParkingLevelID", 0);
    play(3, 0);
    Chain c = makeChain(rt, 2);
    frames(1);
    c.gate(0)->reached();
    c.gate(1)->reached();
    EXPECT_TRUE(c.gate(1)->ischecked);
    EXPECT_FALSE(c.strip->child(5)->activeSelf());
    EXPECT_TRUE(c.strip->child(6)->activeSelf());
    EXPECT_FALSE(c.gateShown(1));
}

// A traffic car with two path nodes, a brake sensor and a roof trigger.
struct TrafficCar {
    pr::SceneObject* car;
    AICarScript* driver;
    pr::SceneObject* sensor;
    pr::SceneObject* roof;
};

TrafficCar makeTrafficCar(pr::Runtime& rt) {
    pr::SceneObject* path = rt.createObject("Path");
    path->addComponent<PathScripts>();
    for (int i = 0; i < 3; ++i) {
        pr::SceneObject* node = rt.createObject("Node", path);
        // Node i stands at z = 50 * i and is turned by 30 * i degrees, so a position and heading
        // tell which node a car was put on: z 50 and 30 degrees can only be node 1.
        node->transform().setPosition({0, 0, 50.0f * i});
        node->transform().setLocalEulerAngles({0, 30.0f * i, 0});
    }
    TrafficCar t;
    // As in the city, the car drives inside a traffic zone, not at the top of the scene.
    t.car = rt.createObject("Traffic", rt.createObject("Zone"));
    t.car->tag = "AI";
    t.car->transform().setPosition({100, 0, 0});
    // There is no ground under the car here, so gravity would pull it down while frames run and
    // spoil exact position checks.
    t.car->addComponent<pr::Rigidbody>()->useGravity = false;
    t.driver = t.car->addComponent<AICarScript>();
    t.driver->pathGroup = path;
    t.sensor = rt.createObject("BRSensor", t.car);
    t.sensor->addComponent<SensorSR>();
    t.roof = rt.createObject("Roof", t.car);
    t.roof->tag = "top";
    t.roof->addComponent<Respawn>();
    return t;
}

// Makes a box collider on a new object that takes the tag as its name too. The object belongs to
// the runtime's scene, so the reference holds only while that object lives. Without a parent it
// stands apart from the traffic car.
pr::Collider& colliderTagged(pr::Runtime& rt, const char* tag, pr::SceneObject* parent = nullptr) {
    pr::SceneObject* o = rt.createObject(tag, parent);
    o->tag = tag;
    return *o->addComponent<pr::BoxCollider>();
}

TEST_F(MissionTest, SensorsIgnoreRoadTrafficSensorsAndTheirOwnCar) {
    play(1, 1);
    TrafficCar t = makeTrafficCar(rt);
    frames(1);
    auto* sensor = t.sensor->getComponent<SensorSR>();
    for (const char* tag : {"road", "AI", "sensor"}) {
        sensor->onTriggerEnter(colliderTagged(rt, tag));
        EXPECT_FALSE(t.driver->isBreakFront) << tag;
    }
    // This tag is not one of the ignored three, so it is the collider's place under the car that
    // rules it out.
    sensor->onTriggerEnter(colliderTagged(rt, "Untagged", t.car));
    EXPECT_FALSE(t.driver->isBreakFront) << "its own car";
    pr::Collider& wall = colliderTagged(rt, "obstacle");
    sensor->onTriggerEnter(wall);
    EXPECT_TRUE(t.driver->isBreakFront);
    sensor->onTriggerExit(wall);
    EXPECT_FALSE(t.driver->isBreakFront);
    // An unknown name yields null rather than some default flag, while the car's BRSensor raises
    // isBreakFront.
    EXPECT_EQ(SensorSR::flagFor("Sensor"), nullptr);
}

TEST_F(MissionTest, BrakingSectorsBrakeOnlyFastCarsWithSomethingAhead) {
    play(1, 1);
    TrafficCar t = makeTrafficCar(rt);
    frames(1);
    // The sector is a plain local object outside the scene, which works because the test calls
    // entered and left itself.
    BrakingSectorScript sector;
    sector.minCarSpeed = 30;
    sector.maxBreakTorque = 900;
    // Set by hand after the last frame, so no update can replace it before the sector compares 50
    // with its minimum of 30.
    t.driver->currentSpeed = 50;
    sector.entered(*t.driver);
    EXPECT_FALSE(t.driver->inSector) << "nothing ahead";
    EXPECT_TRUE(t.driver->isBreaking);
    // With the speed unchanged, the obstacle flag alone decides whether the second entry sets
    // inSector.
    t.driver->isBreakFront = true;
    sector.entered(*t.driver);
    EXPECT_TRUE(t.driver->inSector);
    sector.left(*t.driver);
    EXPECT_FALSE(t.driver->inSector);
    EXPECT_FALSE(t.driver->isBreaking);
}

TEST_F(MissionTest, ARoofHitPutsTheCarOneNodeBehindItsNewTarget) {
    play(1, 1);
    TrafficCar t = makeTrafficCar(rt);
    frames(1);
    ASSERT_EQ(t.driver->path.size(), 3u);
    // The car aims at node 1 when it is hit, so the target moves on to 2 and the car lands on node
    // 1. The deadlock counter starts at 12 to make its reset visible.
    t.driver->currentPathObj = 1;
    t.driver->deadlockcounter = 12;
    t.roof->getComponent<Respawn>()->onTriggerEnter(colliderTagged(rt, "playercollider"));
    EXPECT_EQ(t.driver->currentPathObj, 2);
    EXPECT_EQ(t.car->transform().position(), pr::Vec3(0, 0, 50));
    EXPECT_NEAR(t.car->transform().eulerAngles().y, 30, 0.01);
    EXPECT_EQ(t.driver->deadlockcounter, 0);
    EXPECT_TRUE(PathScripts::isreadytospawn);
    // The flag is static and outlives the scene, so waiting until it drops also keeps it from
    // leaking into later tests.
    seconds(5.1f);
    EXPECT_FALSE(PathScripts::isreadytospawn);
}

TEST_F(MissionTest, PedestriansWalkTheirPointsAndNeverTheParent) {
    play(1, 1);
    pr::SceneObject* points = rt.createObject("WayPoints");
    for (int i = 1; i <= 4; ++i) rt.createObject("P", points)->transform().setPosition({10.0f * i, 0, 0});
    pr::SceneObject* walker = rt.createObject("Walker");
    auto* human = walker->addComponent<HumanAI>();
    human->wayPointsObject = points;
    human->speed = 10;
    frames(1);
    EXPECT_EQ(walker->transform().position(), pr::Vec3(10, 0, 0));
    EXPECT_EQ(human->currentPoint, 2) << "it starts on way point 1 and heads on at once";
    std::vector<int> visited;
    // The cap of 600 frames ends the loop if the walker gets stuck; the list comparison then fails
    // instead of the test hanging.
    for (int i = 0; i < 600 && visited.size() < 5; ++i) {
        const int before = human->currentPoint;
        frames(1);
        if (human->currentPoint != before) visited.push_back(human->currentPoint);
    }
    // The five changes cover 10 + 10 + 10 + 30 + 10 units, the 30 being the way back from point 4
    // to point 1. Index 0 does not appear, so the wrap skips the parent.
    EXPECT_EQ(visited, (std::vector<int>{3, 4, 1, 2, 3}));
}

TEST(OrbitDrag, OnlyASingleTouchRaisesAMove) {
    pr::InputState state;
    pr::Input::use(&state);
    pr::Runtime rt;
    pr::Scene& scene = rt.scenes().createScene("Drag");
    (void)scene;
    rt.createObject("Input")->addComponent<InputManager>();
    int calls = 0;
    const int id = InputManager::subscribeMouseMoved([&](float, float) { ++calls; });
    auto frame = [&] {
        state.beginFrame(0.02f);
        rt.frame(0.02f);
    };
    state.pointerDown(0, {100, 100});
    frame();
    state.pointerMove(0, {140, 100});
    frame();
    // The frame of the press raises a call as well as the frame of the move, hence two.
    EXPECT_EQ(calls, 2);
    state.pointerDown(1, {400, 100});
    frame();
    state.pointerMove(0, {180, 100});
    frame();
    EXPECT_EQ(calls, 2) << "two fingers do not turn the camera";
    // The callback refers to the local counter, so it must be gone before the test returns.
    InputManager::unsubscribeMouseMoved(id);
    pr::Input::use(nullptr);
}

} // namespace
