// The edit buffer against its plain-text model, from fixed seeds; the fuzz run drives the same model.
#include "EditBufferModel.h"

#include <gtest/gtest.h>

#include <random>

namespace {
class SeededChoices : public ChoiceSource {
public:
    explicit SeededChoices(uint32_t seed) : random(seed) {}
    uint32_t Pick(uint32_t count) override { return static_cast<uint32_t>(random() % count); }
    bool Exhausted() const override { return false; }

private:
    std::mt19937 random;
};
} // namespace

TEST(EditBufferModel, RandomEditsAgreeWithThePlainText)
{
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        SeededChoices choices(seed);
        EXPECT_EQ(RunEditBufferModel(choices, 300), "");
    }
}
