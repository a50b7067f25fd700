#pragma once
// Reads spreadsheet files for the windows on a thread of its own, one at a
// time in the order asked, and hands each outcome back on the window thread.
// A large or crafted file never holds up the event loop: the windows still
// repaint, the recovery copies are still written and a stop signal is still
// heard while it is read. What becomes of an outcome is the caller's.

#include <QObject>
#include <deque>
#include <functional>
#include <optional>
#include <thread>

#include "exchange/SpreadsheetFile.h"

namespace valembra {

class BackgroundImport final : public QObject {
public:
    using Read = std::function<Result<Document>()>;
    using Finished = std::function<void(Result<Document>)>;

    explicit BackgroundImport(QObject* parent = nullptr) : QObject(parent) {}
    // Waits for the file being read; those still waiting are not read.
    ~BackgroundImport() override;

    // Runs `read` on the thread once the reads asked before are done, then
    // `finished` with its outcome on this object's thread. The next read
    // starts once `finished` has returned.
    void start(Read read, Finished finished);
    // Whether a file is being read or waits to be.
    bool busy() const { return worker_.joinable() || !waiting_.empty(); }

private:
    struct Job {
        Read read;
        Finished finished;
    };

    void startNext();
    void onReadDone();

    std::deque<Job> waiting_;
    std::optional<Job> current_;
    std::optional<Result<Document>> outcome_;  // written by the thread, taken after it ends
    std::thread worker_;
};

}  // namespace valembra
