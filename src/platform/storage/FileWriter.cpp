#include "platform/storage/FileWriter.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#ifndef __EMSCRIPTEN__
#include <pthread.h>
#endif

namespace platform {
namespace {

void Write(FileWriter::Job& job, std::mutex& disk) {
  // One write at a time, whoever makes it: a process names its temporary files after itself.
  std::lock_guard lock(disk);
  const AtomicFile::WriteOptions options = job.options ? job.options() : AtomicFile::WriteOptions{};
  const AtomicFile::WriteResult result =
      AtomicFile::Write(job.path, job.text ? std::string_view(*job.text) : std::string_view(), options);
  if (job.done) job.done(result);
}

#ifdef __EMSCRIPTEN__

std::mutex& Disk() {
  static std::mutex disk;
  return disk;
}

}  // namespace

void FileWriter::Submit(Job job) { Write(job, Disk()); }
AtomicFile::WriteResult FileWriter::WriteNow(Job job) {
  AtomicFile::WriteResult result;
  auto done = std::move(job.done);
  job.done = [&](const AtomicFile::WriteResult& written) {
    result = written;
    if (done) done(written);
  };
  Write(job, Disk());
  return result;
}
void FileWriter::Flush() {}
void FileWriter::Shutdown() {}

#else

struct WriterState {
  std::mutex mutex;  // the queue, busy and the worker
  std::condition_variable wake;
  std::condition_variable idle;
  std::deque<FileWriter::Job> queue;
  bool busy = false;
  bool stopping = false;
  std::thread worker;
  std::mutex disk;
};

// Never destroyed, so that a write in flight at exit neither meets a
// destroyed queue nor ends the process for a thread left joinable. The runners
// shut the worker down themselves once the last write is done.
WriterState* state = new WriterState;

// A forked child has no worker; it starts afresh with a queue of its own.
void StartAfreshAfterFork() { state = new WriterState; }

void Work(WriterState* owner) {
  std::unique_lock lock(owner->mutex);
  for (;;) {
    owner->wake.wait(lock, [owner] { return owner->stopping || !owner->queue.empty(); });
    if (owner->queue.empty()) return;
    FileWriter::Job job = std::move(owner->queue.front());
    owner->queue.pop_front();
    owner->busy = true;
    lock.unlock();
    Write(job, owner->disk);
    lock.lock();
    owner->busy = false;
    if (owner->queue.empty()) owner->idle.notify_all();
  }
}

}  // namespace

void FileWriter::Submit(Job job) {
  static const bool forkHandled = (pthread_atfork(nullptr, nullptr, StartAfreshAfterFork), true);
  (void)forkHandled;
  WriterState* owner = state;
  std::lock_guard lock(owner->mutex);
  // A save that has not started is worth nothing once a newer one of the same file is here.
  if (!owner->queue.empty() && owner->queue.back().path == job.path) {
    owner->queue.back() = std::move(job);
  } else {
    owner->queue.push_back(std::move(job));
  }
  if (!owner->worker.joinable()) owner->worker = std::thread(Work, owner);
  owner->wake.notify_one();
}

AtomicFile::WriteResult FileWriter::WriteNow(Job job) {
  Flush();
  AtomicFile::WriteResult result;
  auto done = std::move(job.done);
  job.done = [&](const AtomicFile::WriteResult& written) {
    result = written;
    if (done) done(written);
  };
  Write(job, state->disk);
  return result;
}

void FileWriter::Flush() {
  WriterState* owner = state;
  std::unique_lock lock(owner->mutex);
  owner->idle.wait(lock, [owner] { return owner->queue.empty() && !owner->busy; });
}

void FileWriter::Shutdown() {
  WriterState* owner = state;
  std::unique_lock lock(owner->mutex);
  if (!owner->worker.joinable()) return;
  owner->stopping = true;
  owner->wake.notify_one();
  lock.unlock();
  // The worker drains the queue before it sees the stop.
  owner->worker.join();
  lock.lock();
  owner->stopping = false;
  owner->worker = std::thread();
}

#endif

}  // namespace platform
