// One frame of a busy scene: 10,000 sprites under 100 layers, each sprite turning for ever and
// sliding back and forth, updated and turned into a draw list. Beside it, on the same tree, a
// plain walk that only multiplies each node's transform into its parent's: the least any
// drawing walk must do. "per_node" is the time of one frame divided by the nodes in the tree.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Angle.h"
#include "engine/base/Ref.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kLayers = 100;
constexpr int kSpritesPerLayer = 100;
constexpr float kStep = 1.0f / 60;

// The scene of the benchmarks, run by a fresh director; the director owns it from here.
engine::Scene* buildScene(bool withActions, int layers = kLayers) {
    using namespace engine;
    Director::resetInstance();
    Director* director = Director::getInstance();
    director->setFrameSize({450, 800});
    director->setDesignResolutionSize(640, 1024, ResolutionPolicy::FixedWidth);
    Texture* texture = Texture::createWithPixels(16, 16, std::vector<uint8_t>(16 * 16 * 4, 200));
    Scene* scene = Scene::create();
    for (int l = 0; l < layers; ++l) {
        Node* layer = Node::create();
        layer->setPosition(static_cast<float>(l % 10) * 64, static_cast<float>(l / 10) * 100);
        layer->setRotation(static_cast<float>(l));
        scene->addChild(layer, l % 3);
        for (int s = 0; s < kSpritesPerLayer; ++s) {
            Sprite* sprite = Sprite::createWithTexture(texture);
            sprite->setPosition(static_cast<float>(s % 10) * 6, static_cast<float>(s / 10) * 10);
            sprite->setScale(0.5f + 0.01f * static_cast<float>(s));
            layer->addChild(sprite, s % 5);
            if (withActions) {
                sprite->runAction(RepeatForever::create(RotateBy::create(1.0f + 0.01f * s, 360)));
                sprite->runAction(RepeatForever::create(Sequence::create(
                    MoveBy::create(0.5f, Vec2(12, 0)), MoveBy::create(0.5f, Vec2(-12, 0)))));
            }
        }
    }
    director->runWithScene(scene);
    director->mainLoop(kStep);  // the first frame sorts children and starts the actions
    return scene;
}

int64_t nodesIn(const engine::Node* node) {
    int64_t n = 1;
    for (const engine::Node* child : node->getChildren()) n += nodesIn(child);
    return n;
}

void reportPerNode(benchmark::State& state, int64_t nodes) {
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["per_node"] = benchmark::Counter(static_cast<double>(nodes) * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The whole frame: actions, schedules, the drawing walk into the draw list, the pool drained.
void BM_SpriteSceneFrame(benchmark::State& state) {
    engine::Scene* scene = buildScene(true);
    engine::Director* director = engine::Director::getInstance();
    const int64_t nodes = nodesIn(scene);
    for (auto _ : state) {
        director->mainLoop(kStep);
        benchmark::DoNotOptimize(director->getLastDrawList().vertices().data());
    }
    if (director->getLastDrawList().quadCount() != static_cast<size_t>(kLayers * kSpritesPerLayer))
        state.SkipWithError("not every sprite was drawn");
    reportPerNode(state, nodes);
    engine::Director::resetInstance();
    engine::AutoreleasePool::current().clear();
}
BENCHMARK(BM_SpriteSceneFrame)->Unit(benchmark::kMicrosecond);

// The same frame on a scene of two layers, small enough to stay in the processor's caches:
// beside the big scene it shows how much of a frame is work and how much is waiting for memory.
void BM_SpriteSceneFrameCacheResident(benchmark::State& state) {
    constexpr int kSmallLayers = 2;
    engine::Scene* scene = buildScene(true, kSmallLayers);
    engine::Director* director = engine::Director::getInstance();
    const int64_t nodes = nodesIn(scene);
    for (auto _ : state) {
        director->mainLoop(kStep);
        benchmark::DoNotOptimize(director->getLastDrawList().vertices().data());
    }
    if (director->getLastDrawList().quadCount() != static_cast<size_t>(kSmallLayers * kSpritesPerLayer))
        state.SkipWithError("not every sprite was drawn");
    reportPerNode(state, nodes);
    engine::Director::resetInstance();
    engine::AutoreleasePool::current().clear();
}
BENCHMARK(BM_SpriteSceneFrameCacheResident)->Unit(benchmark::kMicrosecond);

// The parts of the frame on their own: the actions, and the drawing walk of a moving scene.
void BM_SpriteSceneActionsOnly(benchmark::State& state) {
    engine::Scene* scene = buildScene(true);
    engine::Director* director = engine::Director::getInstance();
    const int64_t nodes = nodesIn(scene);
    for (auto _ : state) director->getActionManager()->update(kStep);
    reportPerNode(state, nodes);
    engine::Director::resetInstance();
    engine::AutoreleasePool::current().clear();
}
BENCHMARK(BM_SpriteSceneActionsOnly)->Unit(benchmark::kMicrosecond);

void BM_SpriteSceneDrawListOnly(benchmark::State& state) {
    engine::Scene* scene = buildScene(true);
    engine::Director* director = engine::Director::getInstance();
    const int64_t nodes = nodesIn(scene);
    for (auto _ : state) {
        state.PauseTiming();
        director->getActionManager()->update(kStep);  // every sprite moves, as in a frame
        state.ResumeTiming();
        benchmark::DoNotOptimize(director->buildDrawList().vertices().data());
    }
    reportPerNode(state, nodes);
    engine::Director::resetInstance();
    engine::AutoreleasePool::current().clear();
}
BENCHMARK(BM_SpriteSceneDrawListOnly)->Unit(benchmark::kMicrosecond);

// Building the scene, starting its actions and tearing it all down again: a scene change.
void BM_SpriteSceneBuildAndTearDown(benchmark::State& state) {
    for (auto _ : state) {
        buildScene(true);
        engine::Director::resetInstance();
        engine::AutoreleasePool::current().clear();
    }
    state.counters["per_node"] = benchmark::Counter(
        static_cast<double>(kLayers * (kSpritesPerLayer + 1) + 1) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SpriteSceneBuildAndTearDown)->Unit(benchmark::kMillisecond);

// The floor: each node's transform multiplied into its parent's, nothing else.
void plainWalk(const engine::Node* node, const engine::AffineTransform& parent,
               std::vector<engine::AffineTransform>& out) {
    const engine::AffineTransform world = parent * node->getNodeToParentTransform();
    out.push_back(world);
    for (const engine::Node* child : node->getChildren()) plainWalk(child, world, out);
}

void BM_PlainTransformWalk(benchmark::State& state) {
    engine::Scene* scene = buildScene(false);
    const int64_t nodes = nodesIn(scene);
    std::vector<engine::AffineTransform> worlds;
    worlds.reserve(static_cast<size_t>(nodes));
    for (auto _ : state) {
        worlds.clear();
        plainWalk(scene, engine::AffineTransform::identity(), worlds);
        benchmark::DoNotOptimize(worlds.data());
    }
    reportPerNode(state, nodes);
    engine::Director::resetInstance();
    engine::AutoreleasePool::current().clear();
}
BENCHMARK(BM_PlainTransformWalk)->Unit(benchmark::kMicrosecond);


// The same frame written by hand for this one scene, with no engine at all: the two motions of
// every sprite stepped in one flat array (elapsed time in double and one division each, as the
// engine's actions keep time), then each sprite's transform made, multiplied into its layer's
// and its four corners written out. It shows the least such a frame costs on this machine,
// beside the engine's frame and the plain walk.
void BM_SpriteSceneHandWrittenFloor(benchmark::State& state) {
    struct Motion {
        float rotationStart, rotationElapsed, rotationDuration;
        float slideStartX, slideDelta, slideElapsed;
        float x, y, scale;
        float rotation;
        int layer;
    };
    constexpr int kSprites = kLayers * kSpritesPerLayer;
    constexpr float kSlideDuration = 0.5f;
    std::vector<engine::AffineTransform> layers(kLayers);
    for (int l = 0; l < kLayers; ++l) {
        const engine::SinCos turn = engine::sinCosDegrees(-static_cast<float>(l));
        layers[l] = {turn.cosine, turn.sine, -turn.sine, turn.cosine, static_cast<float>(l % 10) * 64,
                     static_cast<float>(l / 10) * 100};
    }
    std::vector<Motion> motions(kSprites);
    for (int i = 0; i < kSprites; ++i) {
        const int s = i % kSpritesPerLayer;
        const float x = static_cast<float>(s % 10) * 6;
        motions[i] = {0, 0, 1.0f + 0.01f * s, x, 12, 0, x, static_cast<float>(s / 10) * 10,
                      0.5f + 0.01f * s, 0, i / kSpritesPerLayer};
    }
    std::vector<engine::Vertex> vertices(kSprites * 4);
    std::vector<uint32_t> indices(kSprites * 6);
    constexpr float kCornerX[4] = {0, 16, 0, 16}, kCornerY[4] = {0, 0, 16, 16};
    for (auto _ : state) {
        for (Motion& m : motions) {
            double turn = m.rotationElapsed + kStep;
            if (turn >= m.rotationDuration) {
                turn -= m.rotationDuration;
                m.rotationStart += 360;
            }
            m.rotationElapsed = static_cast<float>(turn);
            m.rotation = m.rotationStart + 360 * static_cast<float>(turn / m.rotationDuration);
            double slide = m.slideElapsed + kStep;
            if (slide >= kSlideDuration) {
                slide -= kSlideDuration;
                m.slideStartX += m.slideDelta;
                m.slideDelta = -m.slideDelta;
            }
            m.slideElapsed = static_cast<float>(slide);
            m.x = m.slideStartX + m.slideDelta * static_cast<float>(slide / kSlideDuration);
        }
        for (int i = 0; i < kSprites; ++i) {
            const Motion& m = motions[i];
            const engine::SinCos turn = engine::sinCosDegrees(-m.rotation);
            engine::AffineTransform local{turn.cosine * m.scale, turn.sine * m.scale, -turn.sine * m.scale,
                                          turn.cosine * m.scale, 0, 0};
            local.tx = m.x - (local.a * 8 + local.c * 8);
            local.ty = m.y - (local.b * 8 + local.d * 8);
            const engine::AffineTransform world = layers[m.layer] * local;
            engine::Vertex* quad = &vertices[i * 4];
            for (int k = 0; k < 4; ++k) {
                quad[k].position = world.apply({kCornerX[k], kCornerY[k]});
                quad[k].u = kCornerX[k] / 16;
                quad[k].v = kCornerY[k] / 16;
                quad[k].color = engine::Color4B(255, 255, 255, 255);
            }
            uint32_t* q = &indices[i * 6];
            const uint32_t base = static_cast<uint32_t>(i) * 4;
            q[0] = base, q[1] = base + 1, q[2] = base + 2, q[3] = base + 2, q[4] = base + 1, q[5] = base + 3;
        }
        benchmark::DoNotOptimize(vertices.data());
        benchmark::DoNotOptimize(indices.data());
        benchmark::ClobberMemory();
    }
    reportPerNode(state, kSprites + kLayers + 1);
}
BENCHMARK(BM_SpriteSceneHandWrittenFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
