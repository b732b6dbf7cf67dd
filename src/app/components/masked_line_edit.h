#pragma once

#include <QLineEdit>
#include <string>
#include <string_view>

namespace pdv::app {

// A text field with an input mask ("###.###.###-##", "(##) #####-####", ...): every edit the
// operator makes, typed or pasted, keeps only digits, places them on the mask's "#" and writes the
// mask's own characters between them (`core::applyMask`); input stops at the end of the mask. The
// caret stays after the digit it followed. Text set by the program is not reformatted.
class MaskedLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskedLineEdit(std::string_view mask, QWidget* parent = nullptr);

    const std::string& mask() const { return mask_; }
    // A new mask for what is typed from now on (the text is left as it is).
    void setMask(std::string_view mask);

private:
    void applyMask(const QString& edited);

    std::string mask_;
};

} // namespace pdv::app
