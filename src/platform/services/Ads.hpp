#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

class Stage;

// The advertising package. There are no adverts on the desktop: every call is only recorded,
// in order, for the dump ("ads"), except that the exit offer ends the program.
class Ads {
public:
    // Banner positions.
    static constexpr const char* TOP_LEFT = "topLeft";
    static constexpr const char* TOP_RIGHT = "topRight";
    static constexpr const char* BOTTOM_LEFT = "bottomLeft";
    static constexpr const char* BOTTOM_RIGHT = "bottomRight";

    static Ads& ins();
    Ads();
    Ads(const Ads&) = delete;
    Ads& operator=(const Ads&) = delete;

    void init(const std::shared_ptr<Stage>& stage);
    void setBannerPosition(const std::string& position);
    void showInterstitial();
    // Leaves the game: asks the application to exit after the current frame.
    void exitOffer();
    void moreGames();

    // Each call as {"call": name} plus its argument where it has one.
    const std::vector<nlohmann::json>& calls() const { return calls_; }
    const std::string& bannerPosition() const { return banner_; }
    bool initialised() const { return initialised_; }
    void reset();

private:
    void record(const std::string& call, const std::string& arg = {});
    std::vector<nlohmann::json> calls_;
    std::string banner_;
    bool initialised_ = false;
};

} // namespace platform
