/*
 * Checks how ClassCloneCreator copies an object, using small types whose values show which path a
 * field took. Clone of a Record builds a new one and fills in the fields named by CloneFields.
 * Cloneable parts go through their own Clone, plain objects stay shared, and a null source field
 * leaves the new object's constructor value alone. The last test covers cloning a single pointer
 * or value, and the kind checks.
 */
#include "core/util/ClassCloneCreator.h"

#include <gtest/gtest.h>

#include <string>

namespace tilehop {

namespace {

// Clone adds 1000, so a value of 1001 proves that Clone ran on a part of 1, while a shared or
// memberwise copied part would still show 1.
struct Part : ICloneableClass<Part> {
    int value = 0;
    explicit Part(int v = 0) : value(v) {}
    std::shared_ptr<Part> Clone() const override { return std::make_shared<Part>(value + 1000); }
};

// Has no Clone, so the creator hands on the same pointer instead of making a second object.
struct Plain {
    int value = 0;
};

class Record {
  public:
    // The defaults differ from the values the tests assign, so a field that was skipped can be
    // told from one that was copied.
    std::string name = "default";
    std::shared_ptr<Part> part;
    std::shared_ptr<Plain> plain;
    std::vector<std::shared_ptr<Part>> parts{std::make_shared<Part>(-1)};
    std::list<int> numbers;
    std::array<std::shared_ptr<Part>, 2> fixed{};
    std::optional<int> maybe = 77;
    std::shared_ptr<Part> fromConstructor = std::make_shared<Part>(5);

    // Member pointers name the fields to copy; a field left out here keeps what the constructor
    // gave it.
    static constexpr auto CloneFields() {
        return std::make_tuple(&Record::name, &Record::part, &Record::plain, &Record::parts, &Record::numbers,
                               &Record::fixed, &Record::maybe, &Record::fromConstructor);
    }

    int hidden = 1;  // not listed: keeps its constructor value
};

TEST(ClassCloneCreatorTest, CopiesListedFieldsByTheirKind) {
    Record r;
    r.name = "tile";
    r.part = std::make_shared<Part>(1);
    r.plain = std::make_shared<Plain>(Plain{2});
    r.parts = {std::make_shared<Part>(3), nullptr, std::make_shared<Part>(4)};
    r.numbers = {5, 6};
    r.fixed = {std::make_shared<Part>(7), nullptr};
    r.maybe = 8;
    r.hidden = 99;
    std::shared_ptr<Record> c = ClassCloneCreator::Clone(r);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name, "tile");
    ASSERT_TRUE(c->part);
    EXPECT_NE(c->part, r.part);
    EXPECT_EQ(c->part->value, 1001);  // cloned by its own Clone
    EXPECT_EQ(c->plain, r.plain);     // shared reference
    ASSERT_EQ(c->parts.size(), 3u);   // new list, elements cloned, nulls kept
    EXPECT_EQ(c->parts[0]->value, 1003);
    EXPECT_EQ(c->parts[1], nullptr);
    EXPECT_EQ(c->parts[2]->value, 1004);
    EXPECT_EQ(c->numbers, (std::list<int>{5, 6}));
    EXPECT_EQ(c->fixed[0], r.fixed[0]);  // arrays are shallow
    EXPECT_EQ(c->maybe, 8);
    EXPECT_EQ(c->hidden, 1);
}

TEST(ClassCloneCreatorTest, NullFieldsKeepTheConstructorValues) {
    Record r;
    // The constructor puts one part of -1 in the list, so an empty list in the clone must have
    // come from the source.
    r.parts.clear();
    r.maybe.reset();
    r.fromConstructor = nullptr;
    std::shared_ptr<Record> c = ClassCloneCreator::Clone(r);
    EXPECT_TRUE(c->parts.empty());  // an empty list is not null: copied
    EXPECT_EQ(c->maybe, 77);
    ASSERT_TRUE(c->fromConstructor);
    EXPECT_EQ(c->fromConstructor->value, 5);
}

TEST(ClassCloneCreatorTest, ObjectFormAndKindChecks) {
    auto part = std::make_shared<Part>(2);
    EXPECT_EQ(ClassCloneCreator::Clone(part)->value, 1002);
    auto plain = std::make_shared<Plain>();
    EXPECT_EQ(ClassCloneCreator::Clone(plain), plain);
    EXPECT_EQ(ClassCloneCreator::Clone(std::shared_ptr<Part>()), nullptr);
    EXPECT_EQ(ClassCloneCreator::Clone(42), 42);

    std::vector<int> v;
    std::list<int> l;
    EXPECT_TRUE(ClassCloneCreator::IsIList(&v));
    EXPECT_FALSE(ClassCloneCreator::IsIList(&l));
    EXPECT_TRUE(ClassCloneCreator::IsICollection(&l));
    // The kind checks look at the value as well as the type: a null pointer to a vector is no
    // collection, and a null Part is not cloneable.
    EXPECT_FALSE(ClassCloneCreator::IsICollection(static_cast<std::vector<int>*>(nullptr)));
    EXPECT_TRUE(ClassCloneCreator::IsICloneable(part));
    EXPECT_FALSE(ClassCloneCreator::IsICloneable(std::shared_ptr<Part>()));
    EXPECT_FALSE(ClassCloneCreator::IsICloneable(plain));
    EXPECT_TRUE(ClassCloneCreator::GetList<int>().empty());
    EXPECT_TRUE(ClassCloneCreator::GetLinkedList<int>().empty());
}

}  // namespace

}  // namespace tilehop
