/*
 * Checks free-text input: the length limit first, then whether platform::encodeCp932 can write the
 * text.
 */
#include "common/TextRules.h"

#include "platform/Cp932.h"

namespace master {

std::optional<QString> cp932Refusal(const QString& text)
{
    QString error;
    if (platform::encodeCp932(text, &error))
        return std::nullopt;
    return error;
}

std::optional<QString> freeTextRefusal(const QString& text, int maxLength)
{
    // A maxLength of zero or below means no length limit.
    if (maxLength > 0 && text.size() > maxLength)
        return QStringLiteral("入力範囲外です。");
    return cp932Refusal(text);
}

} // namespace master
