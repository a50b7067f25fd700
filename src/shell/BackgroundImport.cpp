/*
 * Queues jobs, runs a job's read on a worker thread and posts onReadDone back to this object's
 * thread, which hands the outcome to finished before startNext looks at the queue again.
 */
#include "shell/BackgroundImport.h"

#include <utility>

namespace valembra {

BackgroundImport::~BackgroundImport() {
    if (worker_.joinable()) {
        worker_.join();
    }
}

void BackgroundImport::start(Read read, Finished finished) {
    waiting_.push_back({std::move(read), std::move(finished)});
    if (!current_) {
        startNext();
    }
}

void BackgroundImport::startNext() {
    if (waiting_.empty()) {
        return;
    }
    current_ = std::move(waiting_.front());
    waiting_.pop_front();
    // The thread gets its own copy of read, so it never touches current_.
    worker_ = std::thread([this, read = current_->read] {
        outcome_ = read();
        QMetaObject::invokeMethod(
            this, [this] { onReadDone(); }, Qt::QueuedConnection);
    });
}

void BackgroundImport::onReadDone() {
    // Posting this call is the thread's last step, so the wait is short, and after it outcome_ can
    // be taken without a lock.
    worker_.join();
    Result<Document> outcome = std::move(*outcome_);
    outcome_.reset();
    const Finished finished = std::move(current_->finished);
    current_.reset();
    finished(std::move(outcome));
    startNext();
}

}  // namespace valembra
