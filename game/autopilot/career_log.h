#pragma once
// The autopilot's diary: one log line for each event of the career (job taken, trailer
// hitched, delivery with its money and experience, level-up, service, purchase, rescue)
// and the totals at the end.
#include <string>
#include <vector>

namespace game::autopilot {

class CareerLog {
public:
    struct Delivery {
        std::string from, to;
        int km = 0;       // the job's distance
        float money = 0;  // paid into the account
        float xp = 0;     // experience gained
    };

    void started(const std::string& truck, float money, int level, int xp);
    void jobTaken(const std::string& from, const std::string& to, int km, float reward, const std::string& trailer);
    void hitched(const std::string& trailer);
    void delivered(const Delivery& d);
    void levelUp(int from, int to);
    void service(const std::string& what, float cost);
    void purchase(const std::string& what, float price);
    void rescue(float cost);
    void note(const std::string& text);

    const std::vector<Delivery>& deliveries() const { return deliveries_; }
    float paidIn() const;
    float xpGained() const;
    float spent() const { return spent_; }  // on services, purchases and rescues
    // The closing lines: jobs, money, experience, level, spending, game time.
    std::string summary(float gameSeconds) const;

private:
    std::vector<Delivery> deliveries_;
    int jobsTaken_ = 0, levelUps_ = 0, rescues_ = 0, services_ = 0, purchases_ = 0;
    float spent_ = 0;
    float startMoney_ = 0;
    int startLevel_ = 1;
};

}  // namespace game::autopilot
