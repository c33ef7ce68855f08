/*
 * Runs worker threads over one table of files, each going from queued to running to done. Queuing
 * a scene lists the resource directory and starts the threads; a worker parses the scene file, and
 * each text in it that matches a listed resource queues that file, whose own texts are matched in
 * turn. The loading thread takes finished results out of the table, or claims a file still queued.
 * One mutex guards the shared state but is released while files are read, and a generation number
 * tells a worker that its load was dropped meanwhile.
 */
#include "engine/content/read_ahead.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <functional>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/content/json_file.h"

namespace engine {

namespace {

using nlohmann::json;

// Resource names as Resources finds their files: the ".json" first, else the first picture.
const char* const kPictureExtensions[] = {".png", ".jpg", ".jpeg", ".tga"};

struct Entry {
    enum class State { Queued, Running, Done } state = State::Queued;
    bool picture = false;
    std::string shown;
    bool ok = false;
    std::string error;
    json doc;
    DecodedPicture pixels;
};

struct Job {
    std::string file;
    bool picture = false;
    std::string shown;
};

class Pool {
public:
    // The flag is set under the lock, so a worker between testing its condition and falling asleep
    // can't miss the wake-up. Workers finish the file in hand and leave the rest of the queue
    // unread.
    ~Pool() {
        {
            std::lock_guard lock(m_);
            stopping_ = true;
        }
        work_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

    void scene(const std::string& file, const std::string& shown, const std::string& resourceDir) {
        std::lock_guard lock(m_);
        if (threads_.empty()) {
            // One to four workers: 8 hardware threads clamp to 5 and give 4, while an unknown
            // count, reported as 0, clamps to 2 and gives 1.
            unsigned n = std::clamp(std::thread::hardware_concurrency(), 2u, 5u) - 1;
            for (unsigned i = 0; i < n; ++i) threads_.emplace_back([this] { run(); });
        }
        if (entries_.contains(file)) return;  // asked for again as the load's switch comes
        // Listed again for each load: content a test or a tool writes changes between loads.
        index_ = indexResources(resourceDir);
        queueLocked({file, false, shown});
        work_.notify_one();
    }

    enum class Found { No, Claimed, Taken };

    // Taken: read fills the caller's copy. Claimed: no worker had begun it, so the caller
    // reads it now rather than wait its turn (readClaimed), and what it names is still read ahead.
    template <class Read>
    Found take(const std::string& file, Read&& read) {
        std::unique_lock lock(m_);
        auto it = entries_.find(file);
        if (it == entries_.end()) return Found::No;
        if (it->second.state == Entry::State::Queued) {
            entries_.erase(it);
            return Found::Claimed;
        }
        // The entry is looked up afresh at each wake-up, because the table can change while the
        // wait releases the lock. A missing entry ends the wait too, so drop() can't leave the
        // caller hanging.
        done_.wait(lock, [&] {
            it = entries_.find(file);
            return it == entries_.end() || it->second.state == Entry::State::Done;
        });
        if (it == entries_.end()) return Found::No;
        // Runs under the lock, so read must not call back into the pool: the mutex is not
        // recursive.
        read(it->second);
        entries_.erase(it);
        return Found::Taken;
    }

    // Reads a claimed file here with the workers' discovery of what it names.
    bool readClaimed(const std::string& file, const std::string& shown, json& out, std::string& error) {
        // Holding the index keeps the pointers in named valid even if scene() puts a new one in
        // place during the parse.
        std::shared_ptr<const Index> index;
        unsigned generation = 0;
        {
            std::lock_guard lock(m_);
            index = index_;
            generation = generation_;
        }
        std::vector<const Job*> named;
        bool ok = parse(file, shown, *index, out, error, named);
        std::lock_guard lock(m_);
        if (generation == generation_) queueNamedLocked(named);
        return ok;
    }

    // A file being read can't be interrupted; the raised generation makes its worker throw the
    // result away. Waiters in take() are woken to find their entry gone.
    void drop() {
        std::lock_guard lock(m_);
        ++generation_;
        queue_.clear();
        entries_.clear();
        seen_.clear();
        done_.notify_all();
    }

    void discard(json doc) {
        std::lock_guard lock(m_);
        if (threads_.empty()) return;  // nothing read ahead: freed here, as before
        trash_.push_back(std::move(doc));
        work_.notify_one();
    }

private:
    using Index = std::unordered_map<std::string, Job>;

    // Maps resource names to files: "ui/logo.png" is listed as "ui/logo". A JSON file replaces a
    // picture of the same name and a picture never displaces a JSON file, whichever the directory
    // walk meets first. A directory that can't be opened gives an empty index.
    static std::shared_ptr<const Index> indexResources(const std::string& dir) {
        auto made = std::make_shared<Index>();
        Index& index = *made;
        std::error_code ec;
        std::filesystem::recursive_directory_iterator it(dir, ec), end;
        for (; !ec && it != end; it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            std::filesystem::path rel = it->path().lexically_relative(dir);
            std::string ext = rel.extension().string();
            std::string name = rel.replace_extension().generic_string();
            std::string file = dir + "/" + name + ext;
            if (ext == ".json") {
                index[name] = {file, false, "resources/" + name + ext};
                continue;
            }
            auto rank = std::find(std::begin(kPictureExtensions), std::end(kPictureExtensions), ext);
            if (rank == std::end(kPictureExtensions)) continue;
            auto [at, added] = index.try_emplace(name, Job{file, true, ""});
            if (!added && at->second.picture) {
                auto held = std::find(std::begin(kPictureExtensions), std::end(kPictureExtensions),
                                      std::filesystem::path(at->second.file).extension().string());
                // The earlier extension wins: with "logo.tga" held at rank 3, "logo.png" at rank 0
                // replaces it.
                if (rank < held) at->second = {file, true, ""};
            }
        }
        return made;
    }

    // Resource paths hide in fields of any name: every text that names a resource counts.
    static bool parse(const std::string& file, const std::string& shown, const Index& index, json& out,
                      std::string& error, std::vector<const Job*>& named) {
        const std::function<void(const std::string&)> onText = [&](const std::string& text) {
            if (auto found = index.find(text); found != index.end()) named.push_back(&found->second);
        };
        return ReadJsonFileFromDisk(file, shown, out, error, &onText);
    }

    // The caller holds m_. A file stays in seen_ after it was taken, until the next drop(), so
    // resources that name each other are not queued round and round.
    void queueNamedLocked(const std::vector<const Job*>& named) {
        bool more = false;
        for (const Job* job : named)
            if (seen_.insert(job->file).second && !entries_.contains(job->file)) {
                queueLocked(*job);
                more = true;
            }
        if (more) work_.notify_all();
    }

    void queueLocked(const Job& job) {
        if (entries_.contains(job.file)) return;
        Entry& e = entries_[job.file];
        e.picture = job.picture;
        e.shown = job.shown;
        queue_.push_back(job.file);
    }

    void run() {
        std::unique_lock lock(m_);
        for (;;) {
            work_.wait(lock, [&] { return stopping_ || !queue_.empty() || !trash_.empty(); });
            if (stopping_) return;
            if (queue_.empty()) {
                json doc = std::move(trash_.back());
                trash_.pop_back();
                lock.unlock();
                // Destroyed with the lock released, so freeing a big document holds nobody up.
                doc = nullptr;
                lock.lock();
                continue;
            }
            std::string file = std::move(queue_.front());
            queue_.pop_front();
            auto it = entries_.find(file);
            if (it == entries_.end() || it->second.state != Entry::State::Queued) continue;  // taken meanwhile
            it->second.state = Entry::State::Running;
            const unsigned generation = generation_;
            const bool picture = it->second.picture;
            const std::string shown = it->second.shown;
            const std::shared_ptr<const Index> index = index_;
            lock.unlock();

            Entry result;
            std::vector<const Job*> named;
            if (picture) result.pixels = DecodePictureFile(file);
            else result.ok = parse(file, shown, *index, result.doc, result.error, named);

            lock.lock();
            it = entries_.find(file);
            // The generation is compared as well as the entry, since a newer load may have queued
            // the same file again after a drop().
            if (generation != generation_ || it == entries_.end()) {
                lock.unlock();
                result = {};  // dropped meanwhile: freed off the lock
                lock.lock();
                continue;
            }
            result.state = Entry::State::Done;
            result.picture = picture;
            result.shown = shown;
            it->second = std::move(result);
            queueNamedLocked(named);
            done_.notify_all();
        }
    }

    std::mutex m_;
    std::condition_variable work_, done_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
    unsigned generation_ = 0;
    std::deque<std::string> queue_;
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_set<std::string> seen_;
    // Replaced as a whole and never altered once built, so a reader can use its copy of the
    // pointer without the lock.
    std::shared_ptr<const Index> index_;
    std::vector<json> trash_;
};

Pool& pool() {
    static Pool p;
    return p;
}

}  // namespace

namespace ReadAhead {

void Scene(const std::string& file, const std::string& shown, const std::string& resourceDir) {
    pool().scene(file, shown, resourceDir);
}

// Returns whether the pool knew the file, not whether reading worked: a failed parse gives true
// with ok false. When it returns false, out, error and ok are untouched.
bool ReadJson(const std::string& file, const std::string& shown, json& out, std::string& error, bool& ok) {
    auto found = pool().take(file, [&](Entry& e) {
        ok = e.ok;
        error = std::move(e.error);
        out = std::move(e.doc);
    });
    if (found == Pool::Found::Claimed) ok = pool().readClaimed(file, shown, out, error);
    return found != Pool::Found::No;
}

// False also when the picture was still queued: take() has removed its entry, so the workers skip
// it and decoding is left to the caller.
bool TakePicture(const std::string& file, DecodedPicture& out) {
    return pool().take(file, [&](Entry& e) { out = std::move(e.pixels); }) == Pool::Found::Taken;
}

void Drop() { pool().drop(); }

void Discard(json doc) { pool().discard(std::move(doc)); }

}  // namespace ReadAhead

}  // namespace engine
