// Outside services the game calls on: the text-input dialog, the web browser, and the
// adverts-and-consent service. Answers arrive later as events of the step loop.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

enum class dialog_status { ok, cancelled };

struct dialog_result {
    int request_id = 0;
    dialog_status status = dialog_status::cancelled;
    std::string text;
};

// A callback of the advertising or consent service, handed to every entity that listens.
enum class service_event_type {
    none,
    consent_info_updated,
    consent_info_update_failed,
    consent_form_loaded,
    consent_form_load_failed,
    consent_form_closed,
    interstitial_loaded,
    interstitial_load_failed,
    interstitial_closed,
};

struct service_event {
    service_event_type type = service_event_type::none;
};

// The system clipboard, text only. The memory one serves headless runs and tests.
class clipboard {
  public:
    virtual ~clipboard() = default;
    virtual void set_text(std::string_view text) = 0;
    virtual std::string text() = 0;
};

class memory_clipboard final : public clipboard {
  public:
    void set_text(std::string_view text) override { text_ = std::string{text}; }
    std::string text() override { return text_; }

  private:
    std::string text_;
};

class browser {
  public:
    virtual ~browser() = default;
    virtual void open_url(std::string_view url) = 0;
    // Every address opened, in order; an address that is not plain http(s) is refused and
    // not kept (the real browser keeps them too, for tests and logs).
    const std::vector<std::string>& opened() const { return opened_; }

  protected:
    std::vector<std::string> opened_;
};

}  // namespace qv
