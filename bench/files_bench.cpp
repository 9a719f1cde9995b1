/*
 * Times the property-list code in both directions on one synthetic document: parsing XML text into
 * a map, and serializing a value tree back into text. Both benchmarks start from the same builder,
 * which makes its text with the serializer itself, so the parser reads what the serializer writes
 * and the two times concern the same content. The input is prepared ahead of the timed loop, so
 * building it stays out of the figures.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/Value.h"
#include "engine/files/PropertyList.h"

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// Shaped like the game's configuration: pages of categories, category settings, colours, prices.
std::string configSizedPlist() {
    ValueMap dectype;
    for (const char* page : {"burger", "pizza", "normal", "hotdog", "fries"}) {
        ValueVector categories;
        for (int i = 0; i < 12; ++i) {
            // Page "pizza" with i = 3 gives pizza_cat3 and icon/pizza_cat3.png; five pages of
            // twelve make 60 distinct names.
            std::string name = std::string(page) + "_cat" + std::to_string(i);
            categories.push_back(Value(ValueMap{{"TypeName", Value(name)},
                                                {"IconImageName", Value("icon/" + name + ".png")},
                                                {"path", Value("content/category/" + name)}}));
        }
        dectype.emplace(page, Value(std::move(categories)));
    }
    ValueMap decoration;
    for (int i = 0; i < 60; ++i) {
        // totalcount runs from 20 to 79 and zoomable alternates, so entries differ in more than
        // their key.
        decoration.emplace("cat" + std::to_string(i), Value(ValueMap{{"totalcount", Value(20 + i)},
                                                                     {"beginIndex", Value(1)},
                                                                     {"rotatable", Value(true)},
                                                                     {"zoomable", Value(i % 2 == 0)},
                                                                     {"eatable", Value(true)},
                                                                     {"single", Value(false)},
                                                                     {"small", Value(false)},
                                                                     {"typename", Value("")}}));
    }
    ValueVector colors, prices;
    for (int i = 0; i < 40; ++i) {
        // The first component ends at 39 * 6 = 234, so it stays within a colour byte.
        colors.push_back(Value(std::to_string(i * 6) + ",128,0,255"));
        prices.push_back(Value(i * 10));
    }
    return engine::PropertyList::serialize(Value(ValueMap{{"dectype", Value(std::move(dectype))},
                                                          {"decoration", Value(std::move(decoration))},
                                                          {"color", Value(std::move(colors))},
                                                          {"price", Value(std::move(prices))}}));
}

void BM_PlistParseConfig(benchmark::State& state) {
    const std::string xml = configSizedPlist();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::PropertyList::parseMap(xml, "config.plist"));
    // The rate counts bytes of XML text read, not the size of the resulting map.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(xml.size()));
}
BENCHMARK(BM_PlistParseConfig)->Unit(benchmark::kMicrosecond);

void BM_PlistSerializeConfig(benchmark::State& state) {
    // Parsed once here, so the loop measures serializing alone, on a tree in the form the parser
    // yields.
    const Value config(engine::PropertyList::parseMap(configSizedPlist(), "config.plist"));
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::PropertyList::serialize(config));
}
BENCHMARK(BM_PlistSerializeConfig)->Unit(benchmark::kMicrosecond);

} // namespace
