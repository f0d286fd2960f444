#include "services/dialogs/alert_layout.h"

#include <algorithm>

namespace somnara {
namespace {

// "|" ends a line; a backslash makes the next character literal and is not
// shown. A backslash with nothing after it is dropped.
std::vector<std::string> split_text(std::string_view text) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\') {
      if (++i < text.size()) lines.back() += text[i];
    } else if (c == '|') {
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

// An underscore is not shown and underlines the next character; the first
// one marked is the access key.
AlertLabel make_label(std::string_view raw) {
  AlertLabel label;
  label.columns = static_cast<int>(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '_') {
      if (i + 1 >= raw.size()) break;
      if (label.access_index < 0) {
        label.access_index = static_cast<int>(label.shown.size());
        label.access_key = static_cast<std::uint8_t>(raw[i + 1]);
      }
      ++i;
    }
    label.shown += raw[i];
  }
  return label;
}

std::vector<AlertLabel> split_labels(std::string_view buttons) {
  std::vector<AlertLabel> labels;
  std::size_t store_used = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t bar = buttons.find('|', start);
    std::string_view raw = buttons.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
    // The label store holds every label with its terminator; a label that
    // no longer fits is cut to the room left, and the rest are dropped.
    if (store_used + 1 > kAlertLabelStore) break;
    const bool cut = store_used + raw.size() + 1 > kAlertLabelStore;
    if (cut) raw = raw.substr(0, kAlertLabelStore - store_used - 1);
    store_used += raw.size() + 1;
    labels.push_back(make_label(raw));
    if (cut || labels.size() == kAlertMaxButtons || bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return labels;
}

}  // namespace

AlertContent parse_alert(std::string_view text, std::string_view buttons) {
  AlertContent content;
  content.lines = split_text(text.substr(0, kAlertTextLimit));
  content.labels = split_labels(buttons.substr(0, kAlertButtonsLimit));
  content.has_label_text =
      std::any_of(content.labels.begin(), content.labels.end(), [](const AlertLabel& l) { return l.columns > 0; });
  return content;
}

AlertLayout layout_alert(const AlertContent& content, bool with_icon, const AlertMetrics& m, int caption_height) {
  const int cw = m.cw, ch = m.ch;
  const int k = static_cast<int>(content.lines.size());
  int longest_line = 0;
  for (const std::string& line : content.lines) longest_line = std::max(longest_line, static_cast<int>(line.size()));
  const int n = static_cast<int>(content.labels.size());
  int longest_label = 0;
  for (const AlertLabel& l : content.labels) longest_label = std::max(longest_label, l.columns);
  const int b = longest_label + 2;  // button width in characters

  const int iw = with_icon ? kAlertIconSize + 16 : 0;
  const int ih = with_icon ? kAlertIconSize + 12 : 0;
  const int row_width = ((b + 1) * n + 2) * cw + iw;
  const int columns = std::max(longest_line, row_width / cw);
  const int width = std::max(columns * cw + iw, row_width) + 20;
  int height = (k + 4) * ch;
  if (with_icon) height = std::max(height, 3 * ch + ih);
  const int outer_height = height + caption_height;

  AlertLayout out;
  const int left = (m.screen_width - width) / 2;
  const int top = (m.screen_height - outer_height) / 2;
  out.box = Rect::xywh(left, top, width, outer_height);
  out.caption = caption_height > 0 ? Rect{left + kAlertFrame, top + kAlertFrame, left + width - kAlertFrame,
                                          top + kAlertFrame + caption_height}
                                   : Rect{};
  out.client = {left + kAlertFrame, top + kAlertFrame + caption_height, left + width - kAlertFrame,
                top + outer_height - kAlertFrame};
  const int cx = out.client.x0, cy = out.client.y0;
  out.text_x = cx + cw / 2 + iw;
  out.text_y = cy + ch / 2;
  out.line_height = ch;
  out.has_icon = with_icon;
  out.icon_x = cx + cw / 2 + 8;
  out.icon_y = cy + ch / 2 + 6;

  // A single line gets the row half a line lower.
  const int row_top = ((k + 1) * 8 + (k == 1 ? 4 : 0)) * ch / 8;
  int x0 = (width - (b + 1) * cw * n) / 2;
  if (x0 < iw) x0 = iw + 4;
  for (int j = 0; j < n; ++j)
    out.buttons.push_back(Rect::xywh(cx + x0 + j * (b + 1) * cw, cy + row_top, b * cw, ch + 8));
  return out;
}

}  // namespace somnara
