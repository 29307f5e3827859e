/*
 * Runs the Polish dictionary on a thread of its own. Start moves a context object to that thread
 * and queues the dictionary's loading there, and Ask queues each batch behind it, so batches run
 * in order after the load. Each answer is posted back to this object's thread and handed to
 * onLemmas.
 */
#include "LemmaWorker.h"

#include "PolishLemmas.h"

#include <exception>

LemmaWorker::LemmaWorker(QObject* parent) : QObject(parent) {}

LemmaWorker::~LemmaWorker()
{
    // The thread is stopped and joined first, so no batch is still running when context_ and
    // lemmas_ go.
    thread_.quit();
    thread_.wait();
    delete context_;
}

void LemmaWorker::Start()
{
    if (started_) {
        return;
    }
    started_ = true;
    context_ = new QObject;
    context_->moveToThread(&thread_);
    thread_.setObjectName(QStringLiteral("lemmas"));
    thread_.start(QThread::LowPriority);
    QMetaObject::invokeMethod(context_, [this] {
        // Without the dictionary, or the memory for it, there are simply no lemmas.
        try {
            lemmas_ = PolishLemmas::Load();
        } catch (const std::exception&) {
            lemmas_.reset();
        }
    });
}

void LemmaWorker::Ask(const QStringList& words)
{
    if (!started_ || words.isEmpty()) {
        return;
    }
    QMetaObject::invokeMethod(context_, [this, words] {
        // A load that failed leaves lemmas_ empty: the batch is dropped, and no answer comes.
        if (!lemmas_) {
            return;
        }
        QHash<QString, QStringList> answer;
        try {
            answer = lemmas_->LemmasOfAll(words);
        } catch (const std::exception&) {
            return;
        }
        QMetaObject::invokeMethod(
            this, [this, answer] {
                if (onLemmas) {
                    onLemmas(answer);
                }
            },
            Qt::QueuedConnection);
    });
}
