/*
 * Turns formula and expression texts into trees and computes values from them, in two separate
 * phases. In the first, Lexer cuts the text into tokens and Parser, a recursive descent parser,
 * builds Expr nodes, asking the Scope to turn each name into an index or slot, so the finished
 * tree holds no names. On the way it collects which kinds of data the text uses and which formulas
 * it refers to. In the second, eval() walks the tree and fetches values from an Env by those same
 * numbers, so Scope and Env must number things alike. Compiling reports problems as CompileError
 * with an offset, evaluating as ReportError.
 */
#include "platform/report/Expression.h"

#include "platform/report/FieldFormat.h"
#include "platform/report/ReportError.h"

#include <QHash>

namespace cd::report {

// One node of the compiled tree. A single struct serves all kinds, and which members mean
// something depends on `kind`. Nodes are handed on as pointers to const, so a tree can be shared
// and evaluated repeatedly without being changed.
struct Expr {
    enum Kind {
        Literal, Parameter, Formula, Field, Variable, Special, Summary,
        Not, Negate, And, Or, Compare, Concat, Add, Subtract, Multiply, Divide,
        If, Convert, Declare, Assign, Sequence, ToText,
    };
    enum CompareOp { Eq, Ne, Lt, Le, Gt, Ge };

    // The default matters: a node left as created is a Literal with an invalid QVariant, which
    // compileFormula() uses as the value of an empty formula.
    Kind kind = Literal;
    QVariant literal;
    int index = -1;      // parameter, formula, source, variable slot, summary, special
    int index2 = -1;     // column
    int op = 0;          // CompareOp
    ValueType type = ValueType::Null; // Convert, Declare
    // The operands in order, their number fixed by the parser and relied on by eval() without a
    // check: one for Not, Negate, Convert and Assign, two for the binary operators, two or three
    // for If (condition, then, else), one or two for ToText (value, format), none or one for
    // Declare (initial value).
    std::vector<ExprPtr> args;
};

// The names are the ones the language itself uses, so a message such as "Sum needs a value to
// summarise" shows the function as a template would write it.
QString summaryOpName(SummaryOp op)
{
    switch (op) {
    case SummaryOp::Sum: return QStringLiteral("Sum");
    case SummaryOp::Count: return QStringLiteral("Count");
    case SummaryOp::DistinctCount: return QStringLiteral("DistinctCount");
    case SummaryOp::Average: return QStringLiteral("Average");
    case SummaryOp::Minimum: return QStringLiteral("Minimum");
    case SummaryOp::Maximum: return QStringLiteral("Maximum");
    }
    return {};
}

namespace {

// ---------------------------------------------------------------- lexer

struct Token {
    enum Kind { End, Ident, Number, String, Ref, Op };
    Kind kind = End;
    // Quotes, braces and doubled quotes are already resolved here, so only `kind` tells the text
    // "and" from the keyword and.
    QString text;    // identifier, operator, string value, reference body
    QVariant number;
    // Where the token starts in the source text; it becomes CompileError::offset when the parser
    // rejects the token.
    int offset = 0;
};

// Splits a text into tokens. It keeps a reference to the text, not a copy, so the text must
// outlive the lexer; Parser meets this by using a temporary Lexer within one expression.
class Lexer {
public:
    explicit Lexer(const QString &text) : s_(text) {}

    // The list ends with exactly one End token, even for an empty text. Parser::peek() and take()
    // depend on that, since they stop at the last token instead of checking for an empty list.
    std::vector<Token> tokens()
    {
        std::vector<Token> out;
        for (;;) {
            Token t = next();
            out.push_back(t);
            if (t.kind == Token::End)
                return out;
        }
    }

private:
    [[noreturn]] void fail(int at, const QString &msg) { throw CompileError{at, msg}; }

    Token next()
    {
        skipBlanks();
        Token t;
        t.offset = pos_;
        if (pos_ >= s_.size())
            return t;
        const QChar c = s_[pos_];
        if (c.isLetter() || c == u'_') {
            int e = pos_;
            while (e < s_.size() && (s_[e].isLetterOrNumber() || s_[e] == u'_'))
                ++e;
            t.kind = Token::Ident;
            t.text = s_.mid(pos_, e - pos_);
            pos_ = e;
            return t;
        }
        // A sign is not part of a number: -5 is the operator - followed by 5, which lets 7-5 read
        // as a subtraction. A leading point is accepted only before a digit, as in .5.
        if (c.isDigit() || (c == u'.' && pos_ + 1 < s_.size() && s_[pos_ + 1].isDigit())) {
            int e = pos_;
            bool dot = false;
            // Only the first point belongs to the number. 1.2.3 gives the tokens 1.2 and .3, and
            // the parser then rejects the second one as unexpected.
            while (e < s_.size() && (s_[e].isDigit() || (s_[e] == u'.' && !dot))) {
                if (s_[e] == u'.')
                    dot = true;
                ++e;
            }
            const QString num = s_.mid(pos_, e - pos_);
            t.kind = Token::Number;
            if (dot)
                t.number = num.toDouble();
            else {
                bool ok = false;
                const qint64 v = num.toLongLong(&ok);
                // Whole numbers stay qint64 so that they remain integers in later arithmetic; one
                // too large for 64 bits becomes a double instead of failing.
                t.number = ok ? QVariant(v) : QVariant(num.toDouble());
            }
            pos_ = e;
            return t;
        }
        // Either quote character opens a text and only the same one closes it, so the other can
        // stand inside undoubled. An unclosed text is reported at its opening quote, not at the
        // end of the input.
        if (c == u'"' || c == u'\'') {
            QString value;
            int e = pos_ + 1;
            for (;;) {
                if (e >= s_.size())
                    fail(pos_, QStringLiteral("a text is not closed with %1").arg(c));
                if (s_[e] == c) {
                    // Two closing quotes in a row stand for one quote character in the value, and
                    // the scan goes on: 'it''s' yields it's.
                    if (e + 1 < s_.size() && s_[e + 1] == c) {
                        value += c;
                        e += 2;
                        continue;
                    }
                    break;
                }
                value += s_[e++];
            }
            t.kind = Token::String;
            t.text = value;
            pos_ = e + 1;
            return t;
        }
        // The body runs to the first }, with no nesting and no escape, so a name inside a
        // reference cannot contain that character. The body is kept as written; reference() takes
        // it apart.
        if (c == u'{') {
            const int close = s_.indexOf(u'}', pos_ + 1);
            if (close < 0)
                fail(pos_, QStringLiteral("a reference is not closed with }"));
            t.kind = Token::Ref;
            t.text = s_.mid(pos_ + 1, close - pos_ - 1);
            pos_ = close + 1;
            return t;
        }
        // The two-character operators must be tried before the single ones, or <= would come out
        // as < and =. A colon is valid only as part of :=.
        static const char *const two[] = {":=", "<>", "<=", ">="};
        for (const char *op : two) {
            if (s_.mid(pos_, 2) == QLatin1String(op)) {
                t.kind = Token::Op;
                t.text = QLatin1String(op);
                pos_ += 2;
                return t;
            }
        }
        if (QStringLiteral("=<>&+-*/(),;").contains(c)) {
            t.kind = Token::Op;
            t.text = c;
            ++pos_;
            return t;
        }
        fail(pos_, QStringLiteral("unexpected character '%1'").arg(c));
    }

    // Loops because a comment can be followed by more blanks and further comments. It runs only
    // between tokens, so // inside a text or a reference is left alone.
    void skipBlanks()
    {
        for (;;) {
            while (pos_ < s_.size() && s_[pos_].isSpace())
                ++pos_;
            if (s_.mid(pos_, 2) == QLatin1String("//")) {
                while (pos_ < s_.size() && s_[pos_] != u'\n')
                    ++pos_;
                continue;
            }
            return;
        }
    }

    const QString &s_;
    int pos_ = 0;
};

// ---------------------------------------------------------------- parser

bool is(const Token &t, const char *word)
{
    return t.kind == Token::Ident && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isOp(const Token &t, const char *op)
{
    return t.kind == Token::Op && t.text == QLatin1String(op);
}

// Recognises the words that open a declaration. DateVar and DateTimeVar give the same type, so a
// name declared with one may be declared again with the other.
std::optional<ValueType> varType(const Token &t)
{
    if (t.kind != Token::Ident)
        return std::nullopt;
    static const QHash<QString, ValueType> types = {
        {QStringLiteral("booleanvar"), ValueType::Boolean}, {QStringLiteral("stringvar"), ValueType::Text},
        {QStringLiteral("numbervar"), ValueType::Number},   {QStringLiteral("currencyvar"), ValueType::Money},
        {QStringLiteral("datevar"), ValueType::Date},       {QStringLiteral("datetimevar"), ValueType::Date},
    };
    auto it = types.find(t.text.toLower());
    if (it == types.end())
        return std::nullopt;
    return *it;
}

std::optional<ValueType> typeName(const Token &t)
{
    if (t.kind != Token::Ident)
        return std::nullopt;
    static const QHash<QString, ValueType> types = {
        {QStringLiteral("boolean"), ValueType::Boolean}, {QStringLiteral("string"), ValueType::Text},
        {QStringLiteral("text"), ValueType::Text},       {QStringLiteral("number"), ValueType::Number},
        {QStringLiteral("integer"), ValueType::Integer}, {QStringLiteral("currency"), ValueType::Money},
        {QStringLiteral("date"), ValueType::Date},       {QStringLiteral("datetime"), ValueType::Date},
    };
    auto it = types.find(t.text.toLower());
    if (it == types.end())
        return std::nullopt;
    return *it;
}

std::optional<SpecialField> specialField(const QString &name)
{
    static const QHash<QString, SpecialField> fields = {
        {QStringLiteral("pagenumber"), SpecialField::PageNumber},
        {QStringLiteral("totalpages"), SpecialField::TotalPages},
        {QStringLiteral("printdate"), SpecialField::PrintDate},
        {QStringLiteral("recordnumber"), SpecialField::RecordNumber},
        {QStringLiteral("heading1"), SpecialField::Heading1},
        {QStringLiteral("heading2"), SpecialField::Heading2},
    };
    auto it = fields.find(name.toLower());
    if (it == fields.end())
        return std::nullopt;
    return *it;
}

std::optional<SummaryOp> summaryFunction(const QString &name)
{
    static const QHash<QString, SummaryOp> ops = {
        {QStringLiteral("sum"), SummaryOp::Sum},         {QStringLiteral("count"), SummaryOp::Count},
        {QStringLiteral("distinctcount"), SummaryOp::DistinctCount},
        {QStringLiteral("average"), SummaryOp::Average}, {QStringLiteral("minimum"), SummaryOp::Minimum},
        {QStringLiteral("maximum"), SummaryOp::Maximum},
    };
    auto it = ops.find(name.toLower());
    if (it == ops.end())
        return std::nullopt;
    return *it;
}

// These words cannot name a variable or stand as a plain name. Function, type and report field
// names are not listed, so they are told apart by their position instead.
bool isKeyword(const Token &t)
{
    static const char *const words[] = {"and", "or", "not", "if", "then", "else", "as", "true", "false"};
    for (const char *w : words)
        if (is(t, w))
            return true;
    return false;
}

// Recursive descent, one method for each precedence level, from loosest to tightest: if, or, and,
// not, comparison, &, + and -, * and /, then unary minus and `as`. Each method leaves the position
// at the first token it does not use.
class Parser {
public:
    // The whole text is split up before any parsing, so the constructor itself can throw
    // CompileError, and a bad character near the end is reported ahead of a syntax error near the
    // start.
    Parser(const QString &text, Scope &scope, bool statements)
        : tokens_(Lexer(text).tokens()), scope_(scope), statements_(statements) {}

    CompiledExpr parse()
    {
        CompiledExpr out;
        std::vector<ExprPtr> list;
        for (;;) {
            if (peek().kind == Token::End && !list.empty())
                break;
            list.push_back(statements_ ? statement() : expression());
            // A semicolon separates statements and may also follow the last one: "a; b;" has two
            // statements. When statements are not allowed it falls through to the error below like
            // any other leftover token.
            if (isOp(peek(), ";") && statements_) {
                take();
                if (peek().kind == Token::End)
                    break;
                continue;
            }
            if (peek().kind != Token::End)
                fail(peek(), QStringLiteral("unexpected '%1'").arg(describe(peek())));
            break;
        }
        // A single statement becomes the root itself; only two or more are wrapped in a Sequence.
        if (list.size() == 1)
            out.root = list.front();
        else {
            auto seq = std::make_shared<Expr>();
            seq->kind = Expr::Sequence;
            seq->args = std::move(list);
            out.root = seq;
        }
        out.uses = uses_;
        out.formulas = formulas_;
        return out;
    }

private:
    const Token &peek(int ahead = 0) const
    {
        // Looking past the end gives the End token again, so callers may look ahead without
        // checking how many tokens remain.
        const size_t i = std::min(pos_ + ahead, tokens_.size() - 1);
        return tokens_[i];
    }
    // Does not move beyond End. The returned reference stays valid for the whole parse because the
    // token list is not changed after construction.
    const Token &take() { const Token &t = tokens_[pos_]; if (pos_ + 1 < tokens_.size()) ++pos_; return t; }

    static QString describe(const Token &t)
    {
        switch (t.kind) {
        case Token::End: return QStringLiteral("end of text");
        case Token::String: return QStringLiteral("\"%1\"").arg(t.text);
        case Token::Ref: return QStringLiteral("{%1}").arg(t.text);
        case Token::Number: return t.number.toString();
        default: return t.text;
        }
    }

    [[noreturn]] void fail(const Token &t, const QString &msg) { throw CompileError{t.offset, msg}; }

    void expectOp(const char *op)
    {
        if (!isOp(peek(), op))
            fail(peek(), QStringLiteral("expected '%1' but found '%2'").arg(QLatin1String(op), describe(peek())));
        take();
    }

    static ExprPtr node(Expr::Kind kind, std::vector<ExprPtr> args = {})
    {
        auto e = std::make_shared<Expr>();
        e->kind = kind;
        e->args = std::move(args);
        return e;
    }

    ExprPtr statement()
    {
        if (is(peek(), "global") || is(peek(), "shared") || is(peek(), "local")) {
            // The scope word is skipped only when a variable type follows. Otherwise it is left in
            // place and read as an ordinary name.
            if (varType(peek(1)))
                take();
        }
        if (auto type = varType(peek())) {
            take();
            const Token &name = take();
            if (name.kind != Token::Ident || isKeyword(name))
                fail(name, QStringLiteral("a variable name is expected after the variable type"));
            // The name is declared before its initial value is parsed, so the value may refer to
            // the variable itself, as in NumberVar n := n + 1. Declaring a name again with the
            // same type yields the existing slot.
            const int slot = scope_.declareVariable(name.text, *type);
            if (slot < 0)
                fail(name, QStringLiteral("the variable %1 is already declared with another type").arg(name.text));
            auto e = std::make_shared<Expr>();
            e->kind = Expr::Declare;
            e->index = slot;
            e->type = *type;
            if (isOp(peek(), ":=")) {
                take();
                e->args.push_back(expression());
            }
            return e;
        }
        // Two tokens of lookahead tell an assignment from an expression that merely starts with a
        // variable.
        if (peek().kind == Token::Ident && isOp(peek(1), ":=")) {
            const Token &name = take();
            const int slot = scope_.variableSlot(name.text);
            if (slot < 0)
                fail(name, QStringLiteral("the variable %1 is not declared").arg(name.text));
            take();
            auto e = std::make_shared<Expr>();
            e->kind = Expr::Assign;
            e->index = slot;
            e->args.push_back(expression());
            return e;
        }
        return expression();
    }

    // `if` is recognised only at the start of an expression, so as an operand it needs
    // parentheses: 1 + (if a then 2 else 3). The branches are expressions, not statements, and
    // cannot assign variables.
    ExprPtr expression()
    {
        if (is(peek(), "if")) {
            take();
            ExprPtr cond = expression();
            if (!is(peek(), "then"))
                fail(peek(), QStringLiteral("expected 'then' but found '%1'").arg(describe(peek())));
            take();
            ExprPtr a = expression();
            std::vector<ExprPtr> args{cond, a};
            // The innermost `if` still being parsed takes the else: in "if a then if b then 1 else
            // 2" the 2 belongs to b.
            if (is(peek(), "else")) {
                take();
                args.push_back(expression());
            }
            return node(Expr::If, std::move(args));
        }
        return orExpr();
    }

    // `or` binds more loosely than `and`, so "a or b and c" becomes Or(a, And(b, c)).
    ExprPtr orExpr()
    {
        ExprPtr a = andExpr();
        while (is(peek(), "or")) {
            take();
            a = node(Expr::Or, {a, andExpr()});
        }
        return a;
    }

    ExprPtr andExpr()
    {
        ExprPtr a = notExpr();
        while (is(peek(), "and")) {
            take();
            a = node(Expr::And, {a, notExpr()});
        }
        return a;
    }

    // `not` covers a whole comparison: "not a = b" means not (a = b).
    ExprPtr notExpr()
    {
        if (is(peek(), "not")) {
            take();
            return node(Expr::Not, {notExpr()});
        }
        return comparison();
    }

    ExprPtr comparison()
    {
        ExprPtr a = concat();
        static const std::pair<const char *, Expr::CompareOp> ops[] = {
            {"=", Expr::Eq}, {"<>", Expr::Ne}, {"<", Expr::Lt}, {"<=", Expr::Le}, {">", Expr::Gt}, {">=", Expr::Ge}};
        // At most one comparison is taken, so "a = b = c" stops at the second = and is rejected by
        // the caller. The order of the table is free, since isOp() matches whole tokens and < does
        // not match <=.
        for (const auto &[text, op] : ops) {
            if (isOp(peek(), text)) {
                take();
                auto e = std::make_shared<Expr>();
                e->kind = Expr::Compare;
                e->op = op;
                e->args = {a, concat()};
                return e;
            }
        }
        return a;
    }

    // & binds more loosely than + and -, so "No " & 1 + 2 adds first and gives "No 3".
    ExprPtr concat()
    {
        ExprPtr a = additive();
        while (isOp(peek(), "&")) {
            take();
            a = node(Expr::Concat, {a, additive()});
        }
        return a;
    }

    // The loop puts the tree so far on the left, which makes the operators left associative: 10 -
    // 4 - 3 becomes Subtract(Subtract(10, 4), 3), that is 3 and not 9.
    ExprPtr additive()
    {
        ExprPtr a = multiplicative();
        for (;;) {
            if (isOp(peek(), "+")) {
                take();
                a = node(Expr::Add, {a, multiplicative()});
            } else if (isOp(peek(), "-")) {
                take();
                a = node(Expr::Subtract, {a, multiplicative()});
            } else {
                return a;
            }
        }
    }

    ExprPtr multiplicative()
    {
        ExprPtr a = unary();
        for (;;) {
            if (isOp(peek(), "*")) {
                take();
                a = node(Expr::Multiply, {a, unary()});
            } else if (isOp(peek(), "/")) {
                take();
                a = node(Expr::Divide, {a, unary()});
            } else {
                return a;
            }
        }
    }

    // `as` binds tighter than the minus and than all binary operators: -a as number converts a and
    // then negates it, and "a * b as integer" converts only b. Several conversions may follow each
    // other and apply from left to right.
    ExprPtr unary()
    {
        if (isOp(peek(), "-")) {
            take();
            return node(Expr::Negate, {unary()});
        }
        ExprPtr a = primary();
        while (is(peek(), "as")) {
            take();
            const Token &t = take();
            const auto type = typeName(t);
            if (!type)
                fail(t, QStringLiteral("'%1' is not a type (boolean, string, number, integer, currency, date)").arg(describe(t)));
            auto e = std::make_shared<Expr>();
            e->kind = Expr::Convert;
            e->type = *type;
            e->args = {a};
            a = e;
        }
        return a;
    }

    ExprPtr literal(const QVariant &v)
    {
        auto e = std::make_shared<Expr>();
        e->kind = Expr::Literal;
        e->literal = v;
        return e;
    }

    ExprPtr reference(const Token &t)
    {
        const QString body = t.text;
        auto e = std::make_shared<Expr>();
        if (body.startsWith(u'?')) {
            e->kind = Expr::Parameter;
            // Parameter names go to the Scope untrimmed, as its comparison trims them; formula
            // names are trimmed here.
            e->index = scope_.parameterIndex(body.mid(1));
            if (e->index < 0)
                fail(t, QStringLiteral("unknown parameter {%1}").arg(body));
            return e;
        }
        if (body.startsWith(u'@')) {
            e->kind = Expr::Formula;
            e->index = scope_.formulaIndex(body.mid(1).trimmed());
            if (e->index < 0)
                fail(t, QStringLiteral("unknown formula {%1}").arg(body));
            uses_ |= UsesFormulas;
            // Only the index is recorded, once for each mention, so the list can hold duplicates.
            // What the formula itself uses is not merged into uses_; whoever needs that must
            // follow the indexes.
            formulas_.push_back(e->index);
            return e;
        }
        // The first dot separates source and column, so {orders.net.total} means column net.total
        // of source orders. Without a dot the source stays empty.
        const int dot = body.indexOf(u'.');
        const QString source = dot < 0 ? QString() : body.left(dot).trimmed();
        const QString column = (dot < 0 ? body : body.mid(dot + 1)).trimmed();
        e->kind = Expr::Field;
        if (!scope_.fieldIndex(source, column, &e->index, &e->index2))
            fail(t, QStringLiteral("unknown field {%1}").arg(body));
        uses_ |= UsesFields;
        return e;
    }

    ExprPtr summary(const Token &name, SummaryOp op)
    {
        expectOp("(");
        // Parsed as its own expression, so that what it uses does not count
        // as what the surrounding expression uses row by row.
        CompiledExpr value;
        int group = -1;
        if (!isOp(peek(), ")")) {
            // For Count, a lone name as first argument is a group and not a value: Count(Customer)
            // counts per group Customer, while Count({Id}, Customer) has both. A name followed by
            // ( is a function call and therefore parsed as a value.
            if (!(op == SummaryOp::Count && peek().kind == Token::Ident && !isOp(peek(1), "("))) {
                const unsigned savedUses = uses_;
                const auto savedFormulas = formulas_;
                // The value starts with empty usage, and the surrounding usage is put back
                // afterwards. In Sum({Amount}) / 2 the summary's value is marked UsesFields, but
                // the whole expression only UsesSummaries.
                uses_ = 0;
                formulas_.clear();
                value.root = expression();
                value.uses = uses_;
                value.formulas = formulas_;
                uses_ = savedUses;
                formulas_ = savedFormulas;
                if (value.uses & (UsesPage | UsesTotalPages | UsesSummaries))
                    fail(name, QStringLiteral("a summary cannot sum page numbers or other summaries"));
                if (isOp(peek(), ","))
                    take();
            }
            if (peek().kind == Token::Ident) {
                const Token &g = take();
                group = scope_.groupIndex(g.text);
                if (group < 0)
                    fail(g, QStringLiteral("unknown group %1").arg(g.text));
            }
        }
        // Only Count can do without a value; Sum() is an error.
        if (op != SummaryOp::Count && value.isNull())
            fail(name, QStringLiteral("%1 needs a value to summarise").arg(summaryOpName(op)));
        expectOp(")");
        auto e = std::make_shared<Expr>();
        e->kind = Expr::Summary;
        // The value's tree goes to the Scope and is not an operand of this node. eval() just asks
        // the Env for the result under the returned index. A group of -1 means that none was
        // named.
        e->index = scope_.addSummary(op, value, group);
        uses_ |= UsesSummaries;
        return e;
    }

    // ToText(value[, "format"]): the value as a field with that format shows it.
    ExprPtr toTextCall()
    {
        expectOp("(");
        std::vector<ExprPtr> args{expression()};
        if (isOp(peek(), ",")) {
            take();
            args.push_back(expression());
        }
        expectOp(")");
        return node(Expr::ToText, std::move(args));
    }

    ExprPtr primary()
    {
        const Token &t = take();
        switch (t.kind) {
        case Token::Number: return literal(t.number);
        case Token::String: return literal(t.text);
        case Token::Ref: return reference(t);
        case Token::Op:
            if (t.text == QLatin1String("(")) {
                ExprPtr e = expression();
                expectOp(")");
                return e;
            }
            break;
        case Token::Ident: {
            // True and False have to be tested before isKeyword(), which lists them too and would
            // reject them.
            if (is(t, "true"))
                return literal(true);
            if (is(t, "false"))
                return literal(false);
            if (isKeyword(t))
                break;
            // A name counts as a function only when ( follows, so a variable may be called Sum or
            // Count.
            if (isOp(peek(), "(")) {
                if (auto op = summaryFunction(t.text))
                    return summary(t, *op);
                if (is(t, "totext"))
                    return toTextCall();
                fail(t, QStringLiteral("unknown function %1").arg(t.text));
            }
            // Report fields are looked up before variables, so a report field's name always reads
            // the field, even if a variable has the same name.
            if (auto special = specialField(t.text)) {
                auto e = std::make_shared<Expr>();
                e->kind = Expr::Special;
                e->index = static_cast<int>(*special);
                if (*special == SpecialField::PageNumber)
                    uses_ |= UsesPage;
                else if (*special == SpecialField::TotalPages)
                    uses_ |= UsesTotalPages;
                else if (*special == SpecialField::RecordNumber)
                    uses_ |= UsesFields;
                return e;
            }
            const int slot = scope_.variableSlot(t.text);
            if (slot < 0)
                fail(t, QStringLiteral("unknown name %1").arg(t.text));
            auto e = std::make_shared<Expr>();
            e->kind = Expr::Variable;
            e->index = slot;
            return e;
        }
        case Token::End:
            fail(t, QStringLiteral("a value is missing at the end"));
        }
        fail(t, QStringLiteral("unexpected '%1'").arg(describe(t)));
    }

    std::vector<Token> tokens_;
    size_t pos_ = 0;
    Scope &scope_;
    bool statements_;
    unsigned uses_ = 0;
    std::vector<int> formulas_;
};

// ---------------------------------------------------------------- evaluation

[[noreturn]] void mismatch(const char *what, const QVariant &a, const QVariant &b)
{
    throw ReportError(QStringLiteral("cannot %1 %2 and %3")
                          .arg(QLatin1String(what), valueTypeName(valueType(a)), valueTypeName(valueType(b))));
}

// Decides every condition, for If, not, and, or as well as evaluateCondition(). It does not throw
// for a value of the wrong kind: null and whatever toBoolean() cannot read count as False.
bool truth(const QVariant &v)
{
    if (valueType(v) == ValueType::Boolean)
        return v.toBool();
    if (valueType(v) == ValueType::Null)
        return false;
    if (auto b = toBoolean(v))
        return *b;
    return false;
}

QVariant convertOrFail(const QVariant &v, ValueType type)
{
    // Null becomes the default value of the target type instead of an error. Text is left to
    // convert(), which decides itself what null looks like as text.
    if (valueType(v) == ValueType::Null && type != ValueType::Text)
        return defaultValue(type);
    auto r = convert(v, type);
    if (!r)
        throw ReportError(QStringLiteral("the value \"%1\" is not a %2").arg(toText(v), valueTypeName(type)));
    return *r;
}

// Computes a node by first computing its operands. It does not check indexes or operand counts, so
// it must only be given trees the parser has built.
QVariant eval(const Expr &e, Env &env)
{
    switch (e.kind) {
    case Expr::Literal: return e.literal;
    case Expr::Parameter: return env.parameter(e.index);
    case Expr::Formula: return env.formula(e.index);
    case Expr::Field: return env.field(e.index, e.index2);
    case Expr::Special: return env.special(static_cast<SpecialField>(e.index));
    case Expr::Summary: return env.summary(e.index);
    case Expr::Variable: return env.variable(e.index);
    case Expr::Not: return !truth(eval(*e.args[0], env));
    case Expr::Negate: {
        const QVariant v = eval(*e.args[0], env);
        // Computed as 0 - v, so the same kinds can be negated as can be subtracted from an
        // integer.
        auto r = subtractValues(QVariant(qint64(0)), v);
        if (!r)
            throw ReportError(QStringLiteral("cannot negate %1").arg(valueTypeName(valueType(v))));
        return *r;
    }
    // The right side is evaluated only if the left one is true, so "{Qty} <> 0 and 10 / {Qty} > 1"
    // does not divide by zero. Or likewise skips its right side once the left is true.
    case Expr::And: return truth(eval(*e.args[0], env)) && truth(eval(*e.args[1], env));
    case Expr::Or: return truth(eval(*e.args[0], env)) || truth(eval(*e.args[1], env));
    case Expr::Compare: {
        const int c = compareValues(eval(*e.args[0], env), eval(*e.args[1], env));
        switch (static_cast<Expr::CompareOp>(e.op)) {
        case Expr::Eq: return c == 0;
        case Expr::Ne: return c != 0;
        case Expr::Lt: return c < 0;
        case Expr::Le: return c <= 0;
        case Expr::Gt: return c > 0;
        case Expr::Ge: return c >= 0;
        }
        return false;
    }
    case Expr::Concat: return QVariant(toText(eval(*e.args[0], env)) + toText(eval(*e.args[1], env)));
    case Expr::Add: {
        const QVariant a = eval(*e.args[0], env), b = eval(*e.args[1], env);
        if (auto r = addValues(a, b))
            return *r;
        // mismatch() throws and does not return, which is why this case and the other arithmetic
        // ones can end without a return.
        mismatch("add", a, b);
    }
    case Expr::Subtract: {
        const QVariant a = eval(*e.args[0], env), b = eval(*e.args[1], env);
        if (auto r = subtractValues(a, b))
            return *r;
        mismatch("subtract", a, b);
    }
    case Expr::Multiply: {
        const QVariant a = eval(*e.args[0], env), b = eval(*e.args[1], env);
        if (auto r = multiplyValues(a, b))
            return *r;
        mismatch("multiply", a, b);
    }
    case Expr::Divide: {
        const QVariant a = eval(*e.args[0], env), b = eval(*e.args[1], env);
        // Tested before dividing, so that a zero divisor gets its own message rather than the one
        // about kinds that do not fit. A divisor that is not numeric goes on to divideValues().
        if (isNumeric(valueType(b)) && toNumber(b).value_or(0) == 0.0)
            throw ReportError(QStringLiteral("division by zero"));
        if (auto r = divideValues(a, b))
            return *r;
        mismatch("divide", a, b);
    }
    // Only the chosen branch is evaluated. Without an else, a false condition gives null.
    case Expr::If:
        if (truth(eval(*e.args[0], env)))
            return eval(*e.args[1], env);
        if (e.args.size() > 2)
            return eval(*e.args[2], env);
        return {};
    case Expr::Convert: return convertOrFail(eval(*e.args[0], env), e.type);
    case Expr::Declare:
        if (!e.args.empty()) {
            const QVariant v = convertOrFail(eval(*e.args[0], env), e.type);
            env.setVariable(e.index, v);
            return v;
        }
        // A declaration without a value does not reset the variable; it yields whatever the slot
        // currently holds.
        return env.variable(e.index);
    case Expr::Assign: {
        // The node carries no type, so the declared one is asked of the Env. After StringVar s,
        // the statement s := 5 stores a text.
        const QVariant v = convertOrFail(eval(*e.args[0], env), env.variableType(e.index));
        env.setVariable(e.index, v);
        return v;
    }
    case Expr::ToText:
        return formatValue(eval(*e.args[0], env), e.args.size() > 1 ? toText(eval(*e.args[1], env)) : QString());
    // Every statement runs for its effect on the variables, and the last one gives the result:
    // "NumberVar n := 2; n * 3" sets n and yields 6.
    case Expr::Sequence: {
        QVariant last;
        for (const ExprPtr &s : e.args)
            last = eval(*s, env);
        return last;
    }
    }
    return {};
}

} // namespace

// With statements off, declarations, assignments and semicolons are errors, but variables the
// Scope already knows can be read. An empty text is an error here, unlike in compileFormula().
CompiledExpr compileExpression(const QString &text, Scope &scope)
{
    return Parser(text, scope, false).parse();
}

CompiledExpr compileFormula(const QString &text, Scope &scope)
{
    // An empty formula has no value.
    if (text.trimmed().isEmpty()) {
        // The root exists, so isNull() is false for an empty formula, although evaluating it gives
        // null.
        auto e = std::make_shared<Expr>();
        return CompiledExpr{e, 0, {}};
    }
    return Parser(text, scope, true).parse();
}

QVariant evaluate(const CompiledExpr &expr, Env &env)
{
    if (!expr.root)
        return {};
    return eval(*expr.root, env);
}

bool evaluateCondition(const CompiledExpr &expr, Env &env)
{
    // An expression without a root evaluates to null and so counts as False. A caller for whom a
    // missing condition means True must test isNull() first.
    return truth(evaluate(expr, env));
}

// The counterpart of the lexer's text rule: compiling the result yields the original text again.
// Only double quotes need doubling, because the literal is enclosed in them.
QString quoteText(const QString &text)
{
    QString q = text;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

int matchingParenthesis(const QString &text, int start)
{
    // Starts at 1 for the parenthesis already passed. For "(a(b)c)d" with start 1, the depth rises
    // to 2 at offset 2, falls to 1 at offset 4 and reaches 0 at offset 6, which is returned.
    int depth = 1;
    for (int i = start; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"' || c == u'\'') {
            // A doubled quote inside a literal is two steps of this loop.
            const int close = text.indexOf(c, i + 1);
            if (close < 0)
                return -1;
            // Jumps to the closing quote, so parentheses inside the literal are not counted. A
            // literal or reference left open gives -1, as no match can be told.
            i = close;
        } else if (c == u'{') {
            const int close = text.indexOf(u'}', i + 1);
            if (close < 0)
                return -1;
            i = close;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            if (--depth == 0)
                return i;
        }
    }
    return -1;
}

} // namespace cd::report
