// Images on the picture cache's shared surfaces, and image lists.
#include "toolkit/Image.hpp"
#include "toolkit/ImageList.hpp"

#include "shell/DisplayFixture.hpp"
#include "shell/Resource.hpp"
#include "support/TestPictures.hpp"

#include <gtest/gtest.h>

namespace {

using namespace displaytest;

ObjectInfo Record(const std::string& name)
{
    return ObjectInfo("\\test::" + name, "\\Image*", "\\test", "Image");
}

class ImageTest : public ::testing::Test, public DisplayFixture {
protected:
    void SetUp() override
    {
        Open(Mode::Window32);
        // A fresh folder for each test keeps pictures written by another test from being found
        // under the same names.
        dir_ = testsupport::FreshTempDir("image");
    }
    void TearDown() override
    {
        // Images are locals of the test bodies and are gone by now; the cached surfaces are
        // released before the display closes.
        Resource::ReleaseAll();
        Close();
    }
    // A w x h picture of one colour, with a black top-left pixel.
    std::string Picture(const std::string& name, int w, int h)
    {
        return testsupport::WriteFile(dir_ / name, testsupport::BmpBytes(w, h, [](int x, int y) {
            return x == 0 && y == 0 ? testsupport::Rgb{0, 0, 0} : testsupport::Rgb{248, 0, 0};
        }));
    }
    std::filesystem::path dir_;
};

TEST_F(ImageTest, ImagesOfOneFileShareTheirSurface)
{
    const std::string file = Picture("a.bmp", 6, 4);
    Image first(Record("first"), 10, 20, 5, file);
    // The constructor gets a position and a z-order but no size; width and height come from the
    // picture file.
    EXPECT_EQ(first.GetWidth(), 6);
    EXPECT_EQ(first.GetHeight(), 4);
    EXPECT_EQ(first.GetSurface()->GetX(), 10);
    EXPECT_EQ(first.GetSurface()->GetZOrder(), 5);
    EXPECT_EQ(first.GetSurface()->IsVisible(), 1);

    Image second(Record("second"), 30, 40, 5, file);
    // The pointers are compared, not the pixels: two images of one path use the very same surface,
    // so a change through either shows in both.
    EXPECT_EQ(second.GetSurface(), first.GetSurface());
    EXPECT_EQ(first.GetSurface()->GetX(), 30) << "the last one placed the shared surface";
    EXPECT_EQ(first.GetSurface()->GetY(), 40);

    // Setting the stored value again leaves the surface where it is.
    first.GetSurface()->SetX(99);
    // The 99 was written behind the images' backs as a marker. 30 is what the second image already
    // stores, so the setter does not touch the surface and the marker survives; 31 differs and
    // overwrites it.
    second.SetLeft(30);
    EXPECT_EQ(first.GetSurface()->GetX(), 99);
    second.SetLeft(31);
    EXPECT_EQ(first.GetSurface()->GetX(), 31);
    second.SetTop(41);
    EXPECT_EQ(first.GetSurface()->GetY(), 41);

    // Hiding one hides both; transparency keys the shared surface.
    second.SetVisible(0);
    EXPECT_EQ(first.GetSurface()->IsVisible(), 0);
    EXPECT_EQ(first.GetSurface()->IsColorKeyed(), 0);
    first.SetTransparent(1);
    EXPECT_EQ(first.GetSurface()->IsColorKeyed(), 1);
}

TEST_F(ImageTest, AMissingPictureRaisesAnErrorNamingTheFile)
{
    const std::string missing = (dir_ / "missing.bmp").string();
    // The constructor itself throws, so no image is left behind, and the error is also queued,
    // where its text can be read after the catch.
    EXPECT_THROW(Image(Record("missing"), 0, 0, 0, missing), Exception);
    // This must stop the test when the queue is empty, because calling back() on an empty
    // container is undefined.
    ASSERT_FALSE(Exception::QueuedErrors().empty());
    const ErrorInfo& error = Exception::QueuedErrors().back();
    EXPECT_NE(error.info.find("Ptr is null!!!"), std::string::npos);
    // The location is the record's function "\\test" followed by the failing method and the
    // picture's path.
    EXPECT_EQ(error.function, "\\test\\void Image::ReCreateObject(): " + missing);
}

TEST_F(ImageTest, ListKeepsHiddenImagesInOrder)
{
    // The widest picture is the second and the tallest the first, so the maxima 10 and 8 cannot
    // both come from one image.
    const std::string files[] = {Picture("1.bmp", 4, 8), Picture("2.bmp", 10, 2), Picture("3.bmp", 3, 3)};
    ImageList list(ObjectInfo("\\list", "\\ImageList*", "\\test", "ImageList"), 0, 0, 0);
    for (const std::string& file : files)
        EXPECT_EQ(list.Add(file), 1);
    // The loop below indexes three images, so a wrong count has to end the test here.
    ASSERT_EQ(list.GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list.GetImage(i)->GetPicture(), files[i]);
        EXPECT_EQ(list.GetImage(i)->GetVisible(), 0);
        EXPECT_EQ(list.GetImage(i)->GetSurface()->IsVisible(), 0);
    }
    // The list names its images by extending its own record's name, "\\list", with its class and
    // "image".
    EXPECT_EQ(list.GetImage(0)->GetInfo().Name(), "\\list\\ImageList::image");
    EXPECT_EQ(list.Find(files[1]), list.GetImage(1));
    // Looking up a path that was not added gives null and does not try to load the file.
    EXPECT_EQ(list.Find(dir_.string() + "/4.bmp"), nullptr);
    EXPECT_EQ(list.GetMaxWidth(), 10);
    EXPECT_EQ(list.GetMaxHeight(), 8);

    // A picture that cannot be loaded is not caught and adds nothing.
    EXPECT_THROW(list.Add(dir_.string() + "/4.bmp"), Exception);
    // The count is still three, so a caller that handles the exception can go on using the list.
    EXPECT_EQ(list.GetCount(), 3);

    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
    // Clearing also removes the entries from the lookup, not just from the count.
    EXPECT_EQ(list.Find(files[0]), nullptr);
}

} // namespace
