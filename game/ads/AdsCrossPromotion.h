// AdsCrossPromotion: the picture of another of the maker's apps, shown as a pop-up over the
// running scene with a link to the app and a close button. The ad manager hands it the
// picture's address and the link once the maker's service has answered; it downloads the
// picture into memory, builds the pop-up and reports what became of it to the manager (shown,
// dismissed, or failed), so that the main scene, which holds its battle back meanwhile, always
// gets to start it.
//
// The pop-up (named "crossPromotion", z 10000 over the running scene): a blocker that swallows
// every touch, the frame named by the text "IMAGE_ADS_CROSS_PROMOTION_BG", the picture, the
// link over the frame ("crossPromotionLink") and the close button ("crossPromotionClose").
//
// A downloaded picture is outside input: it is fetched only over HTTPS from a host of the build
// setting "adImageHosts", and decoded only as a PNG or JPEG of at most kMaxPictureBytes and
// kMaxPictureSide on a side, both checked before decoding.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Downloader;
class Node;
class Sprite;
}  // namespace engine

class AdsCrossPromotion {
public:
    static constexpr size_t kMaxPictureBytes = size_t(2) << 20;
    static constexpr int kMaxPictureSide = 1024;
    static constexpr int kZOrder = 10000;
    static constexpr char kTaskIdentifier[] = "CrossPromotion.png";

    AdsCrossPromotion();
    ~AdsCrossPromotion();
    AdsCrossPromotion(const AdsCrossPromotion&) = delete;
    AdsCrossPromotion& operator=(const AdsCrossPromotion&) = delete;

    // Downloads the picture at `imageUrl`; once it has arrived, the pop-up links to `targetUrl`.
    void load(const std::string& imageUrl, const std::string& targetUrl);
    // Drops a download under way.
    void cancel();
    // Whether `url` is an address a picture may be downloaded from.
    static bool isAllowedPictureUrl(const std::string& url);

    // The pop-up is up: every banner and web-view advertisement steps aside.
    void presented();
    // The pop-up has gone: the wanted banners come back and the main scene's battle starts.
    void dismissed();

    // Builds the pop-up from the picture's bytes over the running scene; false (and reported
    // as failed) when the picture is refused or there is no scene to show it in.
    bool showPicture(const std::vector<unsigned char>& data, const std::string& targetUrl);

private:
    static void close(engine::Node* root, engine::Sprite* frame);

    std::unique_ptr<engine::Downloader> downloader;
};
