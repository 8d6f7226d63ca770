#pragma once

#include <QString>
#include <vector>

namespace koru::fuzz {

// A token of PostgreSQL's SQL as its scanner reads it with standard conforming strings on.
struct SqlToken {
    enum class Kind {
        Word,         // identifier or key word: a letter or _ then letters, digits, _ or $
        Number,       // decimal digits only
        String,       // '...', a doubled quote standing for one; `text` holds the value
        Punctuation,  // ( ) , ; . [ ] :
        Operator,     // a run of + - * / < > = ~ ! @ # % ^ & | ` ?
        Comment,      // -- to the line's end, or /* */ (nested)
        Other,        // anything a selection never needs: a quoted identifier, a dollar
                      // quote, an escape or bit string, a string or comment left open, a
                      // character outside the above
    };
    Kind kind;
    QString text;
    qsizetype begin = 0;  // position in the statement
    qsizetype end = 0;
};

// The tokens of `sql`, white space (blank, tab, line feed, carriage return, form feed,
// vertical tab) left out.
std::vector<SqlToken> sqlTokens(const QString& sql);

}  // namespace koru::fuzz
