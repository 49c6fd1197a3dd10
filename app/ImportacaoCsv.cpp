/*
 * Loads a CSV file into one of a fixed list of tables. The whole text is first split into records,
 * the header is matched against the table's real columns, and each column gets a kind that decides
 * how its cells are converted. The rows are then inserted one by one inside a single transaction.
 * Each record carries the file line where it began, which the row messages quote. Refusals come
 * back as a result with ok false, and those raised after the transaction opens roll it back first.
 */
#include "app/ImportacaoCsv.h"

#include "platform/core/DataHoraPtBr.h"
#include "platform/core/Money.h"
#include "platform/db/DbError.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QFile>
#include <QMetaType>
#include <QRegularExpression>
#include <optional>
#include <vector>

namespace qrv::app {

namespace {

// The tables of the sister programs that our schema creates and no window of ours writes.
const QStringList kTabelas = {
    QStringLiteral("dbFolha.folFuncionario"),  QStringLiteral("dbFolha.folCargo"),
    QStringLiteral("dbFolha.folCarreira"),     QStringLiteral("dbFolha.folFilial"),
    QStringLiteral("dbFolha.folFerias"),       QStringLiteral("funStatusOs"),
    QStringLiteral("funOS"),                   QStringLiteral("proDestino"),
    QStringLiteral("proAssuntoDestino"),       QStringLiteral("tbgFormaPagamento"),
    QStringLiteral("cntTipoNotificacao"),      QStringLiteral("cntHistoricoNotificacao"),
    // The plan system's invoice services, agreement kinds and events, collection rules and areas,
    // the payroll's position levels, the group's coordinators, and the competence warehouse its
    // nightly load fills.
    QStringLiteral("cntServicoFatura"),        QStringLiteral("cntTipoAcordo"),
    QStringLiteral("cntEvento"),               QStringLiteral("comStatusAdimplenciaPermissaoAcordo"),
    QStringLiteral("comGestaoCPFsVendas"),     QStringLiteral("cntArea"),
    QStringLiteral("cntAreaBairro"),           QStringLiteral("dbFolha.vwCargoNivel"),
    QStringLiteral("tbgCoordenador"),          QStringLiteral("qrvServicoFilial"),
    QStringLiteral("qrvDwResultadoCompetencia"),
    // The group's financial system's payment types, which a write-off's documents take.
    QStringLiteral("finTipoPagamento"),
};

// The line is stored because it cannot be worked out from the record's position: quoted fields may
// span lines and blank lines are skipped.
struct Registro {
    int linha = 0;  // line of the file where the row begins
    QStringList campos;
};

// The rows of a CSV text; a quoted field may span lines. False with the line in `erro` when a quote
// is left open.
bool LeRegistros(const QString& texto, QChar separador, std::vector<Registro>& registros, QString& erro) {
    // Reads one character at a time in two states: inside quotes, where separators and line breaks
    // are content, and outside, where they end a field or a record.
    Registro atual;
    QString campo;
    bool aspas = false, campoIniciado = false;
    int linha = 1;
    atual.linha = 1;
    const auto fechaRegistro = [&] {
        atual.campos << campo;
        // Skips blank lines. campoIniciado tells a blank line from one holding just "", which is
        // kept as a record with an empty field.
        const bool vazio = atual.campos.size() == 1 && atual.campos.front().trimmed().isEmpty() && !campoIniciado;
        if (!vazio) registros.push_back(atual);
        // The reset leaves linha at 0; the line-break branch below sets it for the next record.
        atual = Registro{};
        campo.clear();
        campoIniciado = false;
    };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (aspas) {
            if (c == QLatin1Char('"')) {
                // A doubled quote stands for one: "a""b" between quotes gives a"b. The extra ++i
                // skips the second quote, which would otherwise close the field.
                if (i + 1 < texto.size() && texto.at(i + 1) == QLatin1Char('"')) {
                    campo += c;
                    ++i;
                } else {
                    aspas = false;
                }
            } else {
                if (c == QLatin1Char('\n')) ++linha;
                campo += c;
            }
            continue;
        }
        // A quote opens a quoted field just at the field's start; in 5" tubo it is ordinary text.
        if (c == QLatin1Char('"') && campo.isEmpty()) {
            aspas = true;
            campoIniciado = true;
        } else if (c == separador) {
            atual.campos << campo;
            campo.clear();
            campoIniciado = true;
        } else if (c == QLatin1Char('\n')) {
            fechaRegistro();
            atual.linha = ++linha;
        } else if (c != QLatin1Char('\r')) {
            campo += c;
        }
    }
    if (aspas) {
        // Reports where the record began, because an open quote swallows the rest of the file and
        // the last line would not help.
        erro = QStringLiteral("Linha %1: aspas abertas e não fechadas.").arg(atual.linha);
        return false;
    }
    // Saves a last line that has no final break. After a final break both are empty, so no extra
    // record appears.
    if (!campo.isEmpty() || !atual.campos.isEmpty()) fechaRegistro();
    return true;
}

enum class TipoDeDado { Inteiro, Decimal, Data, Texto };

// A column's kind: by the system's name prefixes (id key, fl flag, nn number, qt/qtd quantity, dt
// date, vl value, pr percentage), else by what the driver declares.
TipoDeDado TipoDaColuna(const QString& nome, int tipoDoDriver) {
    // PostgreSQL gives the names in lower case: the prefix alone decides.
    static const QRegularExpression prefixo(QStringLiteral("^(id|fl|nn|qtd|qt|dt|vl|pr)"),
                                            QRegularExpression::CaseInsensitiveOption);
    // The name wins over the driver: dtInicio is a date even where the driver declares text.
    const QRegularExpressionMatch m = prefixo.match(nome);
    if (m.hasMatch()) {
        const QString p = m.captured(1).toLower();
        if (p == QLatin1String("dt")) return TipoDeDado::Data;
        if (p == QLatin1String("vl") || p == QLatin1String("pr")) return TipoDeDado::Decimal;
        return TipoDeDado::Inteiro;
    }
    switch (tipoDoDriver) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: return TipoDeDado::Inteiro;
    case QMetaType::Double: return TipoDeDado::Decimal;
    case QMetaType::QDate:
    case QMetaType::QDateTime: return TipoDeDado::Data;
    // A type not listed is bound as the file wrote it.
    default: return TipoDeDado::Texto;
    }
}

// The value to bind, or nullopt with the expected form in `esperado`.
std::optional<QVariant> Converte(const QString& bruto, TipoDeDado tipo, QString& esperado) {
    const QString texto = bruto.trimmed();
    // Comes before the choice of kind, so a cell of spaces is Null in a text column as well.
    if (texto.isEmpty()) return QVariant();
    switch (tipo) {
    case TipoDeDado::Inteiro: {
        bool ok = false;
        // The whole text must be an integer: "10,5" is refused, not cut to 10.
        const qlonglong n = texto.toLongLong(&ok);
        if (ok) return QVariant(n);
        esperado = QStringLiteral("um número inteiro");
        return std::nullopt;
    }
    case TipoDeDado::Decimal: {
        static const QRegularExpression ponto(QStringLiteral("^-?[0-9]+\\.[0-9]+$"));
        // "1234.56" fits the pattern and is read with a decimal point; "1.234,56" has a comma,
        // does not fit and goes to the Brazilian reader.
        const std::optional<Money> v = ponto.match(texto).hasMatch() ? Money::parse(texto) : Money::parsePtBr(texto);
        if (v) return QVariant::fromValue(*v);
        esperado = QStringLiteral("um valor como 1234,56");
        return std::nullopt;
    }
    case TipoDeDado::Data: {
        static const QRegularExpression iso(QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2})([ T].*)?$"));
        const QRegularExpressionMatch m = iso.match(texto);
        // Rewrites the ISO form into the screen form so that one reader serves both:
        // "2024-12-31T08:30" becomes "31/12/2024 08:30". The fourth group brings its own leading
        // space or T.
        const QString tela = m.hasMatch() ? m.captured(3) + '/' + m.captured(2) + '/' + m.captured(1) +
                                                m.captured(4).replace(QLatin1Char('T'), QLatin1Char(' '))
                                          : texto;
        // The slash is required so that a time alone, such as "08:30", is not taken as a date.
        if (const std::optional<QDateTime> d = qrv::leDataHora(tela); d && tela.contains(QLatin1Char('/')))
            return QVariant(*d);
        esperado = QStringLiteral("uma data como 31/12/2024");
        return std::nullopt;
    }
    // Binds the original text, with its outer spaces; the trimmed copy served just to detect an
    // empty cell.
    case TipoDeDado::Texto: return QVariant(bruto);
    }
    return std::nullopt;
}

ResultadoDaImportacao Recusa(const QString& mensagem) { return {false, 0, mensagem}; }

}  // namespace

QStringList TabelasImportaveis() { return kTabelas; }

// Table, file, header and presence of rows are checked before the transaction opens, so those
// refusals have nothing to undo.
ResultadoDaImportacao ImportaCsv(qrv::db::Connection& con, const QString& tabelaPedida, const QString& arquivo) {
    // The table's name as our code spells it: nothing typed reaches the SQL text.
    QString tabela;
    for (const QString& t : kTabelas)
        if (t.compare(tabelaPedida.trimmed(), Qt::CaseInsensitive) == 0) tabela = t;
    if (tabela.isEmpty())
        return Recusa(QStringLiteral("A tabela \"%1\" não pode ser importada. Tabelas aceitas: %2.")
                          .arg(tabelaPedida, kTabelas.join(QStringLiteral(", "))));

    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return Recusa(QStringLiteral("O arquivo \"%1\" não pôde ser lido: %2").arg(arquivo, f.errorString()));
    QString texto = QString::fromUtf8(f.readAll());
    // Left in place, the mark would become part of the first column's name, which would then not
    // be found.
    if (texto.startsWith(QChar(0xFEFF))) texto.remove(0, 1);
    // Just the header decides, so decimal commas in the data have no effect, and ";" wins if both
    // occur. With no line break indexOf gives -1 and left(-1) returns the whole text.
    const QString cabecalho = texto.left(texto.indexOf(QLatin1Char('\n')));
    const QChar separador = cabecalho.contains(QLatin1Char(';')) ? QLatin1Char(';') : QLatin1Char(',');
    std::vector<Registro> registros;
    QString erro;
    if (!LeRegistros(texto, separador, registros, erro)) return Recusa(erro);
    if (registros.empty()) return Recusa(QStringLiteral("O arquivo \"%1\" está vazio.").arg(arquivo));

    // The table's columns as the database names them, with their kinds.
    qrv::db::Query estrutura(con);
    // The condition is false for all rows: the result is empty but still describes the columns. A
    // table name cannot be a bound parameter, so it is written into the SQL from kTabelas.
    estrutura.setSql(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(tabela));
    estrutura.open();
    QStringList colunas, nomesNoArquivo;  // as the database names them, and as the file wrote them
    std::vector<TipoDeDado> tipos;
    for (const QString& nome : registros.front().campos) {
        const int i = estrutura.fieldIndex(nome.trimmed());
        if (nome.trimmed().isEmpty() || i < 0)
            return Recusa(QStringLiteral("Linha 1: a coluna \"%1\" não existe na tabela %2.").arg(nome.trimmed(), tabela));
        // Compares the database's names, so two spellings in the file that lead to the same column
        // are caught.
        if (colunas.contains(estrutura.fieldName(i), Qt::CaseInsensitive))
            return Recusa(QStringLiteral("Linha 1: a coluna \"%1\" aparece duas vezes.").arg(nome.trimmed()));
        colunas << estrutura.fieldName(i);
        nomesNoArquivo << nome.trimmed();
        // tipos and nomesNoArquivo grow in step with colunas; the row loop uses one index for all
        // of them.
        tipos.push_back(TipoDaColuna(estrutura.fieldName(i), estrutura.fieldType(i)));
    }
    // Tested after the columns, so a file with just a wrong header is told about the column first.
    if (registros.size() == 1) return Recusa(QStringLiteral("O arquivo \"%1\" não tem linhas de dados.").arg(arquivo));

    QStringList marcas;
    // Numbered markers keep the parameters independent of the column names: two columns give
    // "VALUES (:c0, :c1)".
    for (int i = 0; i < colunas.size(); ++i) marcas << QStringLiteral(":c%1").arg(i);
    qrv::db::Query insere(con);
    insere.setSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(tabela, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
    // The key column, when the file gives the keys: the database's numbering then goes past them.
    const QString chave = estrutura.fieldName(0);
    // Takes the table's first column as the key, and just when its name begins with lower-case
    // "id". Both names come from fieldName, so the exact comparison is enough.
    const bool comChaves = chave.startsWith(QLatin1String("id")) && colunas.contains(chave);

    qrv::db::Transaction transacao(con);
    // Tells the handler which row was being handled; 0 means that the failure belongs to no row.
    int linhaAtual = 0;
    try {
        // Starts at 1 because record 0 is the header.
        for (size_t r = 1; r < registros.size(); ++r) {
            const Registro& reg = registros[r];
            linhaAtual = reg.linha;
            // The count must match exactly. A trailing separator adds a field: "1;2;" has three
            // and is refused under a header of two columns.
            if (reg.campos.size() != colunas.size())
                return Recusa(transacao.rollbackAndTell(
                    QStringLiteral("Linha %1: %2 campo(s), mas o cabeçalho tem %3 coluna(s). Nada foi importado.")
                        .arg(reg.linha)
                        .arg(reg.campos.size())
                        .arg(colunas.size())));
            for (int i = 0; i < colunas.size(); ++i) {
                QString esperado;
                const std::optional<QVariant> v = Converte(reg.campos.at(i), tipos[static_cast<size_t>(i)], esperado);
                // Earlier rows may already have been inserted, so the refusal goes through the
                // rollback, whose returned text becomes the message.
                if (!v)
                    return Recusa(transacao.rollbackAndTell(
                        QStringLiteral("Linha %1, coluna %2: \"%3\" não é %4. Nada foi importado.")
                            .arg(reg.linha)
                            .arg(nomesNoArquivo.at(i), reg.campos.at(i), esperado)));
                // Each marker is bound again for each row, Null included, so no value remains from
                // the row before.
                insere.bind(marcas.at(i), *v);
            }
            insere.exec();
        }
        // From here on a failure, in the numbering or the commit, must not be blamed on the last
        // row.
        linhaAtual = 0;
        if (comChaves) {
            // Without this step a key generated later could repeat an imported one. An empty text
            // means that there is no statement to run; otherwise it runs before the commit, within
            // the same transaction.
            const QString acerto = qrv::db::Dialect(con).keySequenceCatchUp(tabela, chave);
            if (!acerto.isEmpty()) {
                qrv::db::Query q(con);
                q.setSql(acerto);
                q.open();
            }
        }
        // Kept inside the try so that an exception from the commit also becomes a refusal.
        transacao.commit();
    } catch (const std::exception& e) {
        const QString onde = linhaAtual > 0 ? QStringLiteral("Linha %1: ").arg(linhaAtual) : QString();
        return Recusa(onde + QStringLiteral("o banco de dados recusou a gravação. Nada foi importado.\n") +
                      transacao.rollbackAndTell(QString::fromUtf8(e.what())));
    }
    // The header is a record too, hence the minus one.
    const int linhas = static_cast<int>(registros.size()) - 1;
    return {true, linhas, QStringLiteral("%1 linha(s) importada(s) em %2.").arg(linhas).arg(tabela)};
}

}  // namespace qrv::app
