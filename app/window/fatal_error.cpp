/*
 * Writes the error to standard error, then, except under the offscreen platform, shows it in a
 * modal message box.
 */
#include "app/window/fatal_error.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QString>
#include <iostream>

namespace drawonme {

void reportFatalError(std::string_view message) {
    std::cerr << "draw-on-me: " << message << std::endl;
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        return;
    }
    const QString text = QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
    QMessageBox::critical(nullptr, QStringLiteral("Draw on me"), text);
}

}  // namespace drawonme
