/*
 * Runs whole scenes without a display and compares where nodes and bodies end up with what simple
 * mechanics predicts. Each test builds a World, hangs nodes with bodies into its scene, calls
 * run() and then advances whole frames. Dynamic bodies move their nodes, while static bodies
 * follow theirs, including movement that comes from a parent. Body positions are in world space
 * and node positions in the parent's space, so the tests convert before comparing the two. Margins
 * are often one frame of travel, because stepping only approximates the exact motion.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "tests/support/HeadlessView.h"

using engine::Director;
using engine::Node;
using engine::PhysicsBody;
using engine::PhysicsMaterial;
using engine::PhysicsScene;
using engine::PhysicsShape;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;

namespace {

// One frame of simulated time. Multiplied by a speed it gives the distance covered in a frame,
// which the tests use as their margin.
constexpr float kFrame = 1.f / 60.f;
constexpr float kGravity = 980.f;

// Ties one scene and its physics world to a headless view. Add nodes before run(); after that only
// frames() moves time on.
struct World {
    RefPtr<PhysicsScene> scene;

    explicit World(Vec2 gravity) {
        // The view has to exist before the scene is created. This is an EXPECT because the ASSERT
        // macros return from the function and cannot be used in a constructor.
        EXPECT_NE(testing_support::installHeadlessView(640, 960), nullptr);
        scene = PhysicsScene::create();
        scene->getPhysicsWorld()->setGravity(gravity);
    }
    engine::PhysicsWorld* world() const { return scene->getPhysicsWorld(); }
    // The first frame enters the scene and steps once.
    void run() { Director::getInstance()->runWithScene(scene); }
    void frames(int count) { Director::getInstance()->stepFrames(count); }
};

// The local reference ends on return, so the parent is what keeps the node alive. The returned
// pointer is good only while the node stays attached or someone else holds it.
Node* addNode(Node* parent, Vec2 position, float rotation = 0.f) {
    RefPtr<Node> node = Node::create();
    node->setPosition(position);
    node->setRotation(rotation);
    parent->addChild(node);
    return node.get();
}

Node* addBox(Node* parent, Vec2 position, Size size, PhysicsMaterial material, bool dynamic = true) {
    Node* node = addNode(parent, position);
    RefPtr<PhysicsBody> body = PhysicsBody::createBox(size, material);
    body->setDynamic(dynamic);
    node->addComponent(body);
    return node;
}

// A node's position is relative to its parent, so the parent does the conversion. The node must
// have a parent.
Vec2 worldPosition(const Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }

// A U of three boxes around the body's origin: floor 200 wide, walls 120 high.
RefPtr<PhysicsBody> makeBasketBody() {
    // The floor covers y -10..10 and the walls stand at x -100..-80 and 80..100, leaving 160 units
    // between them. A box 30 high therefore rests with its centre near y = 25.
    RefPtr<PhysicsBody> body = PhysicsBody::create();
    const PhysicsMaterial material(0.8f, 0.f, 0.8f);
    body->addShape(PhysicsShape::createBox(Size(200, 20), material, Vec2(0, 0)));
    body->addShape(PhysicsShape::createBox(Size(20, 120), {}, Vec2(-90, 60)));
    body->addShape(PhysicsShape::createBox(Size(20, 120), {}, Vec2(90, 60)));
    body->setDynamic(false);
    return body;
}

} // namespace

TEST(PhysicsWorld, BoxFallsHalfGTSquaredInOneSecond) {
    World w(Vec2(0, 0));
    Node* box = addBox(w.scene, Vec2(320, 900), Size(40, 40), PhysicsMaterial(1.f, 0.f, 0.5f));
    w.run();
    w.frames(10);
    EXPECT_FLOAT_EQ(box->getPositionY(), 900.f) << "no gravity, no fall";

    // Gravity can change at any time.
    w.world()->setGravity(Vec2(0, -kGravity));
    w.frames(60);
    // The exact fall is 490. Sixty steps that update speed before position would give 980 / 3600 *
    // 1830, about 498.2, which is inside the margin of 16.3.
    const float drop = 900.f - box->getPositionY();
    // Within one frame's worth of speed of the exact fall.
    EXPECT_NEAR(drop, 0.5f * kGravity, kGravity * 1.f * kFrame);
    EXPECT_NEAR(PhysicsBody::of(box)->getVelocity().y, -kGravity, 1.f);
    EXPECT_FLOAT_EQ(box->getPositionX(), 320.f);
    EXPECT_NEAR(box->getRotation(), 0.f, 1e-4f);
    // 10 + 60 frames: the frame that enters the scene also steps, so none is lost.
    EXPECT_NEAR(w.world()->getSimulatedTime(), 70.0 / 60.0, 1e-5);
}

TEST(PhysicsWorld, ThreeManualStepsOf1_180PerFrameSimulateOneFrame) {
    struct Case {
        const char* name;
        bool autoStep;
        int stepsPerFrame;
        float stepLength;
        double simulated; // after 30 frames
    };
    // Thirty frames of three 1/180 steps make 90 / 180 = 0.5 seconds, the same as automatic
    // stepping.
    const Case cases[] = {
        {"automatic", true, 0, 0.f, 0.5},
        {"manual 3 x 1/180", false, 3, 1.f / 180.f, 0.5},
        {"off, never stepped", false, 0, 0.f, 0.0},
    };
    for (const Case& c : cases) {
        World w(Vec2(0, -kGravity));
        w.world()->setAutoStep(c.autoStep);
        Node* box = addBox(w.scene, Vec2(320, 800), Size(40, 40), PhysicsMaterial(1.f, 0.1f, 100.8f));
        w.run();
        for (int frame = 0; frame < 30; ++frame) {
            w.frames(1);
            for (int i = 0; i < c.stepsPerFrame; ++i)
                w.world()->step(c.stepLength);
        }
        EXPECT_NEAR(w.world()->getSimulatedTime(), c.simulated, 1e-5) << c.name;
        const float t = static_cast<float>(c.simulated);
        // Half a second gives a fall of 122.5 with a margin of about 8.2. When nothing steps, both
        // the distance and the margin are zero, so the box must not have moved at all.
        EXPECT_NEAR(800.f - box->getPositionY(), 0.5f * kGravity * t * t, kGravity * t * kFrame) << c.name;
    }
}

TEST(PhysicsWorld, BoxesStayPutUnderZeroGravityUntilAMovingStaticBodyPushesThem) {
    struct Case {
        const char* name;
        float boxParentRotation;
        float pusherParentRotation;
    };
    const Case cases[] = {{"upright", 0.f, 0.f}, {"turned parents", 30.f, -20.f}};
    for (const Case& c : cases) {
        World w(Vec2(0, 0));
        // Upright, the boxes start at world x 200, 260, 320, 380 and 440, with gaps of 20 between
        // them. The bar's right face starts at 110, so it touches nothing at first.
        Node* pieces = addNode(w.scene, Vec2(320, 400), c.boxParentRotation);
        std::vector<Node*> boxes;
        for (int i = 0; i < 5; ++i)
            boxes.push_back(addBox(pieces, Vec2(-120.f + 60.f * i, 0), Size(40, 40), PhysicsMaterial(0.1f, 1.f, 0.f)));
        // The pusher: a static bar in a turned parent, left of the boxes.
        Node* prop = addNode(w.scene, Vec2(100, 400), c.pusherParentRotation);
        Node* pusher = addBox(prop, Vec2::ZERO, Size(20, 400), PhysicsMaterial(1.f, 0.5f, 1.f), false);
        std::vector<Vec2> start;
        for (Node* b : boxes)
            start.push_back(worldPosition(b));
        w.run();
        w.frames(60);
        for (size_t i = 0; i < boxes.size(); ++i)
            EXPECT_LT(worldPosition(boxes[i]).distance(start[i]), 1e-3f) << c.name << " box " << i;

        // Drag the pusher right, 4 units per frame, in world terms.
        for (int frame = 0; frame < 60; ++frame) {
            // The parent is moved, not the pusher itself, so the static body has to notice a
            // change further up the tree.
            prop->setPosition(prop->getPosition() + Vec2(4, 0));
            w.frames(1);
        }
        const float pusherX = worldPosition(pusher).x;
        EXPECT_NEAR(pusherX, 340.f, 1e-3f) << c.name;
        EXPECT_NEAR(PhysicsBody::of(pusher)->getPosition().x, pusherX, 1e-3f) << "the static body follows its node";
        int pushed = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            const Vec2 p = worldPosition(boxes[i]);
            if (p.x > start[i].x + 5.f) ++pushed;
            // A box whose centre ends up left of the bar's centre has slipped through it instead
            // of being pushed.
            EXPECT_GT(p.x, pusherX) << c.name << " box " << i << " was passed through";
        }
        // The bar ends at x = 340, beyond the starting centres of the first three boxes in both
        // cases, so at least those must have moved.
        EXPECT_GE(pushed, 3) << c.name;
    }
}

TEST(PhysicsWorld, BodiesInATurningParentTurnWithItAndKeepNoDrift) {
    World w(Vec2(0, 0));
    Node* pieces = addNode(w.scene, Vec2(320, 400));
    std::vector<Node*> boxes;
    std::vector<Vec2> local;
    for (int i = 0; i < 4; ++i) {
        local.emplace_back(-90.f + 60.f * i, 30.f);
        boxes.push_back(addBox(pieces, local.back(), Size(40, 40), PhysicsMaterial(0.1f, 1.f, 0.f)));
    }
    w.run();
    for (int frame = 0; frame < 60; ++frame) {
        // The parent turns by one degree per frame, 60 in all. The boxes should keep their local
        // places while their bodies, measured in world terms, turn by the same 60 degrees.
        pieces->setRotation(pieces->getRotation() + 1.f);
        w.frames(1);
    }
    w.frames(60); // the turning stopped: nothing keeps moving
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_LT(boxes[i]->getPosition().distance(local[i]), 0.5f) << "box " << i;
        // Being carried by the parent must not leave speed behind in the bodies, or the boxes
        // would drift on after the turning ends.
        EXPECT_LT(PhysicsBody::of(boxes[i])->getVelocity().length(), 1.f) << "box " << i;
        EXPECT_NEAR(PhysicsBody::of(boxes[i])->getRotation(), 60.f, 0.5f) << "box " << i;
    }
}

TEST(PhysicsWorld, DraggedStaticBasketCarriesItsBoxes) {
    struct Case {
        const char* name;
        float parentRotation;
        bool bodyOnSibling; // the body on a back picture moved alongside the front that holds the boxes
    };
    const Case cases[] = {
        {"basket holds body and boxes", 0.f, false},
        {"in a turned parent", 20.f, false},
        {"body on the back picture", 0.f, true},
    };
    for (const Case& c : cases) {
        World w(Vec2(0, -kGravity));
        Node* parent = addNode(w.scene, Vec2(320, 300), c.parentRotation);
        Node* front = addNode(parent, Vec2::ZERO);
        // Without a sibling both names mean the same node. With one, the basket's body and the
        // boxes hang under different nodes that are moved in step.
        Node* back = c.bodyOnSibling ? addNode(parent, Vec2::ZERO) : front;
        back->addComponent(makeBasketBody());
        std::vector<Node*> boxes;
        for (int i = 0; i < 3; ++i)
            boxes.push_back(
                addBox(front, Vec2(-40.f + 40.f * i, 40.f), Size(30, 30), PhysicsMaterial(1.f, 0.1f, 100.8f)));
        w.run();
        w.frames(120);
        // Places are recorded in the front node's space after two seconds of settling, so later
        // differences show sliding inside the basket and not the basket's own travel.
        std::vector<Vec2> settled;
        for (Node* b : boxes) {
            settled.push_back(b->getPosition());
            EXPECT_GT(b->getPositionY(), 10.f) << c.name << ": resting on the floor";
        }

        const Vec2 frontStart = worldPosition(front);
        for (int frame = 0; frame < 60; ++frame) {
            front->setPosition(front->getPosition() + Vec2(3, 2));
            // Both nodes move before the frame runs, so the body and the boxes' parent are in step
            // when the world advances. If they are one node, this changes nothing.
            back->setPosition(front->getPosition());
            w.frames(1);
        }
        w.frames(30);
        const Vec2 carried = worldPosition(front) - frontStart;
        // Sixty moves of (3, 2) add up to (180, 120), about 216.3 long. The length is compared
        // because a turned parent changes the direction in world space but not the distance.
        EXPECT_NEAR(carried.length(), Vec2(180, 120).length(), 1e-2f) << c.name;
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_LT(boxes[i]->getPosition().distance(settled[i]), 6.f) << c.name << " box " << i;
            EXPECT_LT(PhysicsBody::of(boxes[i])->getVelocity().length(), 20.f) << c.name << " box " << i;
        }
    }
}

TEST(PhysicsWorld, ConcavePolygonCollidesOnItsRealOutline) {
    World w(Vec2(0, -kGravity));
    // A cup: the box must fall into it, not rest on its convex hull.
    const Vec2 cup[] = {{-100, 0}, {100, 0}, {100, 100}, {60, 100}, {60, 20}, {-60, 20}, {-60, 100}, {-100, 100}};
    Node* holder = addNode(w.scene, Vec2(320, 200));
    RefPtr<PhysicsBody> body = PhysicsBody::createPolygon(cup, 8, PhysicsMaterial(1.f, 0.f, 0.5f));
    ASSERT_NE(body, nullptr);
    EXPECT_GE(body->getFirstShape()->getPieces().size(), 3u);
    body->setDynamic(false);
    holder->addComponent(body);
    Node* box = addBox(w.scene, Vec2(320, 450), Size(30, 30), PhysicsMaterial(1.f, 0.f, 0.5f));
    w.run();
    w.frames(120);
    // The cup's floor is at 200 + 20 and half the box is 15, giving 235. Resting on the convex
    // hull it would stop at 200 + 100 + 15 = 315.
    EXPECT_NEAR(box->getPositionY(), 200.f + 20.f + 15.f, 1.5f);
    EXPECT_NEAR(box->getPositionX(), 320.f, 1.f);
}

TEST(PhysicsWorld, DynamicBodyWritesItsPoseBackThroughTheParentsInverse) {
    World w(Vec2(0, -kGravity));
    // With a quarter turn and a scale of 2, a fall of 122.5 straight down in the world is 61.25
    // along the parent's x axis. The write-back must undo both the turn and the scale to get this
    // right.
    Node* parent = addNode(w.scene, Vec2(200, 600), 90.f);
    parent->setScale(2.f);
    Node* box = addBox(parent, Vec2(30, 10), Size(20, 20), PhysicsMaterial(1.f, 0.f, 0.f));
    const Vec2 start = worldPosition(box);
    w.run();
    w.frames(30);
    const Vec2 now = worldPosition(box);
    EXPECT_NEAR(now.x, start.x, 1e-2f) << "falls straight down in the world";
    EXPECT_NEAR(start.y - now.y, 0.5f * kGravity * 0.25f, kGravity * 0.5f * kFrame);
    EXPECT_LT(now.distance(PhysicsBody::of(box)->getPosition()), 1e-2f);
    EXPECT_NEAR(box->getRotation(), 0.f, 1e-3f) << "no turn relative to the parent";
}

TEST(PhysicsWorld, RemovedNodeTakesItsBodyAlongAndReparentingKeepsIt) {
    World w(Vec2(0, 0));
    Node* a = addNode(w.scene, Vec2(100, 100));
    Node* b = addNode(w.scene, Vec2(400, 100));
    Node* box = addBox(a, Vec2(10, 10), Size(20, 20), PhysicsMaterial(1.f, 0.f, 0.f));
    w.run();
    w.frames(1);
    ASSERT_EQ(w.world()->getBodies().size(), 1u);
    PhysicsBody::of(box)->setVelocity(Vec2(60, 0));

    // Move to another parent, keeping the place on screen.
    RefPtr<Node> keep(box);
    const Vec2 onScreen = worldPosition(box);
    box->removeFromParentAndCleanup(false);
    EXPECT_TRUE(w.world()->getBodies().empty()) << "off the stage, out of the world";
    // The box was at (110, 110) on screen, which is (-290, 10) under the new parent. The body is
    // back in the world as soon as the child is added, before any frame runs.
    box->setPosition(b->convertToNodeSpace(onScreen));
    b->addChild(box);
    EXPECT_EQ(w.world()->getBodies().size(), 1u);
    w.frames(60);
    // With no gravity, 60 units per second over 60 frames moves the box 60 units.
    EXPECT_NEAR(worldPosition(box).x, onScreen.x + 60.f, 0.5f) << "the body kept its velocity";

    // A new body replaces the old one.
    RefPtr<PhysicsBody> replacement = PhysicsBody::createCircle(5.f);
    // Attaching swaps the component instead of adding a second one, so the node and the world
    // still count one body each.
    replacement->attachTo(box);
    EXPECT_EQ(PhysicsBody::of(box), replacement.get());
    EXPECT_EQ(box->getComponents().size(), 1u);
    EXPECT_EQ(w.world()->getBodies().size(), 1u);

    box->removeFromParent();
    EXPECT_TRUE(w.world()->getBodies().empty());
    // The test's own reference keeps the body alive after removal, so its link to the world can
    // still be checked.
    EXPECT_EQ(replacement->getWorld(), nullptr);
}
