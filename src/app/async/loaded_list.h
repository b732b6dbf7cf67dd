#pragma once

#include "app/async/request_gate.h"
#include "app/components/load_panel.h"
#include "core/api/api_service.h"
#include "core/log.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace pdv::app {

// The reading side of a list (or of a dialog that shows one answer): the call, the latest-wins
// gate and the LoadPanel. `load` shows the loading look (a reload keeps the content on screen),
// sends the call and applies only the answer to the latest call; a failure is logged under the
// list's category and shown in place of the content with "Tentar novamente", which sends the last
// call again.
//
//     list_ = new LoadedList(panel_, "cashier", "registers", this);
//     list_->load<std::vector<core::Cashier>>(
//         [this](auto answer) { controller_->registers(std::move(answer)); },
//         [this](std::vector<core::Cashier> cashiers) { model_->setRecords(std::move(cashiers));
//         });
//
// `apply` may refuse an answer it cannot show by returning a failure text (an empty text shows
// the content): see `loadChecked`.
// (No Q_OBJECT: it declares no signal, and a header without a source is not given to moc.)
class LoadedList : public QObject {
public:
    LoadedList(LoadPanel* panel, std::string logCategory, std::string what,
               QObject* parent = nullptr)
        : QObject(parent), panel_(panel), gate_(new RequestGate(this)),
          logCategory_(std::move(logCategory)), what_(std::move(what)) {
        connect(panel_, &LoadPanel::retryRequested, this, &LoadedList::reload);
    }

    template <class T, class Fetch, class Apply> void load(Fetch fetch, Apply apply) {
        loadChecked<T>(std::move(fetch), [apply = std::move(apply)](T answer) mutable {
            apply(std::move(answer));
            return QString();
        });
    }

    // As `load`, with `apply` returning the failure text of an answer it cannot show.
    template <class T, class Fetch, class Apply> void loadChecked(Fetch fetch, Apply apply) {
        // Shared, so an answer being applied keeps its `apply` even when it starts another load.
        auto shared = std::make_shared<Apply>(std::move(apply));
        reload_ = [this, fetch = std::move(fetch), shared]() mutable {
            panel_->showLoading();
            fetch(core::ApiCallback<T>(
                gate_->bind(gate_->next(), [this, shared](core::ApiResult<T> answer) {
                    if (!answer) {
                        core::logLine(logCategory_,
                                      what_ + " not loaded: " + answer.error().describe());
                        panel_->showFailure();
                        return;
                    }
                    const QString refused = (*shared)(std::move(*answer));
                    if (refused.isEmpty())
                        panel_->showContent();
                    else
                        panel_->showFailure(refused);
                })));
        };
        reload_();
    }

    // Sends the last call again.
    void reload() {
        if (reload_)
            reload_();
    }
    // Drops the call still out: its answer will not be applied.
    void cancel() { gate_->cancel(); }

    bool isLoading() const { return gate_->isBusy(); }
    LoadPanel* panel() const { return panel_; }
    RequestGate* gate() const { return gate_; }

private:
    LoadPanel* panel_;
    RequestGate* gate_;
    std::string logCategory_;
    std::string what_;
    std::function<void()> reload_;
};

} // namespace pdv::app
