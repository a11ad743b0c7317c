/*
 * Checks the reading of JSON content and the limits that keep a bad file from doing harm.
 * DataReader tests look at the file and line named in an error and at files that must be refused
 * before or during parsing. The loader tests build oversized or deeply nested text in memory or in
 * a temporary folder and expect a short error with no objects left over. The last test covers
 * names that would lead out of the content folder.
 */
#include "Recorder.h"

#include "platform/core/ContentPath.h"
#include "platform/core/DataReader.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace pr {
namespace {

// Comments, strings holding brackets and slashes, and a repeated key must not
// put an error on the wrong line.
TEST(DataReader, ErrorsGiveTheLineOfTheValueAtFault) {
    const char* text = R"({ // line 1
  "a": "} ] // not a comment",
  /* a block
     comment { */ "list": [1,
    2, { "deep":
         true }],
  "a": "again"
})";
    const struct {
        const char* where;
        int line;
    } cases[] = {{"a", 7}, {"list", 4}, {"list[1]", 5}, {"list[2].deep", 6}, {"list[2].gone", 5}, {"", 1}, {"nothing", 1}};
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        DataReader r("f.json", errors);
        ASSERT_NE(r.parse(text), nullptr);
        r.error(c.where, "bad");
        // An error on the root has an empty path, and then the path and its colon are left out.
        const std::string expected = "f.json:" + std::to_string(c.line) + (*c.where ? std::string(": ") + c.where : "") + ": bad";
        EXPECT_EQ(errors.at(0), expected);
    }
}

TEST(DataReader, RefusesWhatIsNotASmallRegularJsonFile) {
    const auto dir = std::filesystem::temp_directory_path() / "pr_data_reader";
    std::filesystem::create_directories(dir);
    // One byte over the limit. It is all spaces, so the size has to be the complaint, not the
    // syntax.
    std::ofstream(dir / "big.json") << std::string(DataReader::kMaxBytes + 1, ' ');
    std::ofstream(dir / "bad.json") << "{\n\n  \"a\": 1,,\n}";
    std::ofstream(dir / "huge.json") << "{\n  \"a\": 1e999\n}";
    // The length of 17 is needed: without it the string would end at the NUL and the file would
    // hold nothing after it.
    std::ofstream(dir / "nul.json") << std::string("{\"a\": 2\n\0 garbage", 17);
    const struct {
        std::filesystem::path file;
        const char* problem;
    } cases[] = {
        {dir / "missing.json", "no such file"},
        {dir, "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {dir / "big.json", "larger than 8 MiB"},
        {dir / "bad.json", ":3: not valid JSON: syntax error"},
        {dir / "huge.json", ":2: not valid JSON: number overflow"},
        {dir / "nul.json", ":2: not valid JSON: a NUL byte"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        DataReader r(c.file.string(), errors);
        EXPECT_EQ(r.load(c.file), nullptr) << c.file;
        ASSERT_EQ(errors.size(), 1u) << c.file;
        EXPECT_NE(errors[0].find(c.problem), std::string::npos) << errors[0];
    }
    std::filesystem::remove_all(dir);
}

// Objects nested through "children" far deeper than anything that loads.
std::string nestedScene(int depth) {
    std::string text = "{\"objects\": [\n";
    // Each round opens an object and an array, two JSON levels, on a line of its own.
    for (int i = 0; i < depth; ++i) text += "{\"name\": \"N\", \"children\": [\n";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

TEST(DataReader, DeepNestingIsAClearErrorNotACrash) {
    TemplateLibrary templates(PRECINCT_FIXTURES_DIR "/core");
    SceneLoader loader(templates);
    for (int depth : {10000, 100000}) {
        const LoadResult r = loader.parseScene(nestedScene(depth), "deep.json");
        ASSERT_EQ(r.errors.size(), 1u) << depth;
        EXPECT_EQ(r.errors[0], "deep.json:51: nested more than 100 levels deep");
        EXPECT_TRUE(r.roots.empty());
    }
    // 2 + 45 × 2 = 92 levels, just inside the limit.
    EXPECT_TRUE(loader.parseScene(nestedScene(45), "ok.json").ok());
}

TEST(SceneLoaderLimits, AFileHoldingMoreThanCanRunIsRefused) {
    auto objectWith = [](int components) {
        std::string list;
        for (int i = 0; i < components; ++i) list += std::string(i ? "," : "") + "{\"type\": \"Recorder\"}";
        return "{\"name\": \"Heavy\", \"components\": [" + list + "]}";
    };
    auto sceneOf = [](int objects) {
        std::string list;
        for (int i = 0; i < objects; ++i) list += std::string(i ? "," : "") + "{\"name\": \"O\"}";
        return "{\"objects\": [" + list + "]}";
    };
    TemplateLibrary templates(PRECINCT_FIXTURES_DIR "/core");
    SceneLoader loader(templates);
    // Exactly at each limit a file must still load; the cases below go over it.
    EXPECT_TRUE(loader.parseTemplate(objectWith(SceneLoader::kMaxComponentsPerObject), "t.json").ok());
    EXPECT_TRUE(loader.parseScene(sceneOf(SceneLoader::kMaxObjects), "s.json").ok());

    const LoadResult heavy = loader.parseTemplate(objectWith(20001), "heavy.json");
    // One error for the whole object, not one for each component too many.
    ASSERT_EQ(heavy.errors.size(), 1u);
    EXPECT_EQ(heavy.errors[0].rfind("heavy.json:1: Heavy: components: 20001 on one object, more than the 64", 0), 0u) << heavy.errors[0];
    const LoadResult crowded = loader.parseScene(sceneOf(SceneLoader::kMaxObjects + 1), "crowded.json");
    ASSERT_EQ(crowded.errors.size(), 1u);
    EXPECT_NE(crowded.errors[0].find("crowded.json:1: O: the file holds more than 20000 objects"), std::string::npos)
        << crowded.errors[0];
    // Nothing is kept of a refused scene, not even the objects that came before the limit.
    EXPECT_TRUE(crowded.roots.empty());
}

// Each template is 40 objects deep with the next template at the bottom:
// every file is fine, the copies of copies are not.
TEST(SceneLoaderLimits, TemplatesInsideTemplatesNestNoDeeperThanTheLimit) {
    const auto dir = std::filesystem::temp_directory_path() / "pr_template_chain";
    std::filesystem::create_directories(dir / "templates");
    for (int t = 0; t < 4; ++t) {
        std::string text = "{\"name\": \"T\"";
        for (int i = 0; i < 39; ++i) text += ", \"children\": [{\"name\": \"C\"";
        // Goes inside the innermost object, so the next template hangs at the very bottom. The
        // last template, t3, refers to none and ends the chain.
        text += t < 3 ? ", \"children\": [{\"template\": \"t" + std::to_string(t + 1) + "\"}]" : "";
        for (int i = 0; i < 39; ++i) text += "}]";
        // A file opens at most 1 + 39 × 2 + 2 = 81 JSON levels, under the reader's 100, so it is
        // the depth of the copied objects that gets t0 refused.
        std::ofstream(dir / "templates" / ("t" + std::to_string(t) + ".json")) << text + "}";
    }
    TemplateLibrary templates(dir);
    std::vector<std::string> errors;
    EXPECT_NE(templates.get("t2", errors), nullptr);  // 80 deep
    EXPECT_EQ(templates.get("t0", errors), nullptr);  // 160 deep
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("objects nest more than 100 deep"), std::string::npos) << errors.back();
    std::filesystem::remove_all(dir);
}

TEST(ContentPath, NamesStayInsideTheFolder) {
    // A ".." is fine as long as the path stays inside; the result comes back with it resolved.
    EXPECT_EQ(pathInside("/c", "templates/a/../b.json"), std::filesystem::path("/c/templates/b.json"));
    for (const char* name : {"../../../../outside", "templates/../../x.json", "/etc/passwd", "", "a/../../b"})
        EXPECT_FALSE(pathInside("/c", name)) << name;
    // The explicit length keeps the NUL in the name. Taken as a C string it would be just "a", an
    // ordinary name.
    EXPECT_FALSE(pathInside("/c", std::string_view("a\0b", 3)));
}

} // namespace
} // namespace pr
