/*
 * Runs a whole register window from the description given to Prepara, which must be called before
 * any other method because they all read m_descricao. The first field is treated as the record's
 * name: it sorts the list, takes the focus and is checked for duplicates. Controls are looked up
 * by name at each use, and a field's type decides how its value travels between control, column
 * and parameter. SetFields also remembers the loaded name, which NomeRepetido later compares with
 * the typed one.
 */
#include "registers/ufrmCadReferencia.h"

#include "app/GeralListas.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/DbError.h"
#include "platform/db/NameSearch.h"
#include "platform/ui/FloatEdt.h"
#include "platform/ui/GrupoDeOpcoes.h"
#include "platform/ui/IntegerEdt.h"
#include "platform/ui/Tag.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPlainTextEdit>

using qrv::db::NameMatch;
using qrv::registers::CampoDeReferencia;
using qrv::registers::ModoDeBusca;
using qrv::registers::TipoDeCampo;

namespace {

// Captions and messages of the description are UTF-8; read as Latin-1, their accented letters
// would come out garbled. Table, column and control names go through QLatin1String instead.
QString texto(const char* s) { return QString::fromUtf8(s); }

// A text field sits either on a plain text memo or on a line edit; any other control breaks the
// second cast.
QString TextoDoControle(const QWidget* w) {
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(w)) return memo->toPlainText();
    return qobject_cast<const QLineEdit*>(w)->text();
}

void PoeTexto(QWidget* w, const QString& valor) {
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
        memo->setPlainText(valor);
    else
        qobject_cast<QLineEdit*>(w)->setText(valor);
}

}  // namespace

TfrmCadReferencia::TfrmCadReferencia(QWidget* parent) : TfrmCad_SP(parent) {}

void TfrmCadReferencia::Prepara(const qrv::registers::DescricaoDeReferencia& descricao) {
    // Only the address is kept, so the description must outlive the window.
    m_descricao = &descricao;
    // The items go in the order of descricao.busca because CondicaoDaBusca uses the combo index as
    // a position in that list.
    for (const auto& b : descricao.busca) cmbLocalizaPor->addItem(texto(b.legenda));

    // The procedure names derive from the table: tbgRegiao, for instance, would give SPItbgRegiao,
    // SPUtbgRegiao and SPDtbgRegiao. They have to be set before the widths are read from the
    // parameters of SPI below.
    const QString tabela = QLatin1String(descricao.tabela);
    SPI.setProcedureName(QStringLiteral("SPI") + tabela);
    SPU.setProcedureName(QStringLiteral("SPU") + tabela);
    SPD.setProcedureName(QStringLiteral("SPD") + tabela);

    if (descricao.codigoJanela != 0) qrv::ui::setTag(this, descricao.codigoJanela);
    // The codes are positional: insert, alter, delete.
    qrv::ui::setTag(tbtInclui, descricao.codigosBotoes[0]);
    qrv::ui::setTag(tbtAltera, descricao.codigosBotoes[1]);
    qrv::ui::setTag(tbtExclui, descricao.codigosBotoes[2]);

    // An edit takes no more than its parameter holds.
    for (const auto& campo : descricao.campos) {
        // Memos and fields of other types give a null edit and are skipped. A size of 50 limits
        // typing to 50 characters, while a size of zero or below leaves the form's own limit in
        // place.
        auto* edit = campo.tipo == TipoDeCampo::Texto ? qobject_cast<QLineEdit*>(Controle(campo)) : nullptr;
        const int largura = edit ? SPI.param(QLatin1String(campo.parametro)).size : 0;
        if (edit && largura > 0) edit->setMaxLength(largura);
    }

    for (const auto& campo : descricao.campos) {
        if (!campo.maiusculas) continue;
        auto* edit = qobject_cast<QLineEdit*>(Controle(campo));
        // textEdited fires for the user's typing but not for setText, so the call inside does not
        // start the handler again and loaded values keep their letter case.
        connect(edit, &QLineEdit::textEdited, edit, qrv::guarded([edit](const QString& t) {
            // setText moves the cursor to the end, so its position is kept. Typing "b" inside "AC"
            // gives "AbC" with the cursor at 2, and it is still at 2 in "ABC".
            const int cursor = edit->cursorPosition();
            edit->setText(t.toUpper());
            edit->setCursorPosition(cursor);
        }));
    }
}

QWidget* TfrmCadReferencia::Controle(const CampoDeReferencia& campo) const {
    // The search goes down through nested widgets, so a control inside a group box is found too. A
    // name the form lacks stops with an error that tells which one, instead of a null pointer
    // later.
    auto* w = tbsDados->findChild<QWidget*>(QLatin1String(campo.controle));
    if (!w) throw std::logic_error(std::string("controle ausente do cadastro: ") + campo.controle);
    return w;
}

// The description needs at least one field, since front() has no meaning on an empty list.
QWidget* TfrmCadReferencia::CampoNome() const { return Controle(m_descricao->campos.front()); }

QString TfrmCadReferencia::TextoDoNome() const { return TextoDoControle(CampoNome()); }

QString TfrmCadReferencia::ColunaDoCampo(const CampoDeReferencia& campo) const { return m_descricao->colunaDe(campo); }

// ---- List -------------------------------------------------------------------------------------------

QString TfrmCadReferencia::CondicaoDaBusca() {
    // Without a selection the index is -1 and the first search is used. An index beyond the list
    // makes at() throw.
    const auto& busca = m_descricao->busca.at(std::max(0, cmbLocalizaPor->currentIndex()));
    const QString coluna = QLatin1String(busca.coluna);
    const QString digitado = busca.apara ? EdtTextoLocaliza->text().trimmed() : EdtTextoLocaliza->text();
    switch (busca.modo) {
    case ModoDeBusca::Inteiro: {
        bool ok = false;
        const int numero = digitado.toInt(&ok);
        // The whole text has to be a number: "12" is bound as 12, while "12a" or an empty text
        // raises the error before anything is bound.
        if (!ok) throw qrv::db::DbError(QStringLiteral("'%1' não é um valor inteiro válido").arg(digitado));
        // The value is bound to QRY here, while the caller appends the returned condition to the
        // same query.
        QRY.bind(QStringLiteral("TextoLocaliza"), numero);
        return coluna + QStringLiteral(" = :TextoLocaliza");
    }
    case ModoDeBusca::Inicio:
    case ModoDeBusca::QualquerParte:
        break;
    }
    // The columns searched are texts, read whole (a long ceremonial too).
    const auto modo = busca.modo == ModoDeBusca::Inicio ? NameMatch::StartsWith : NameMatch::Contains;
    return qrv::db::nameCondition(QRY, coluna, modo, digitado, QStringLiteral("TextoLocaliza"));
}

void TfrmCadReferencia::MontaQry(bool PreencherCampos) {
    // Grid columns with an expression are calculated in the SELECT under the alias g.campo, the
    // same name by which SetVisible adds them to the grid.
    QStringList colunas = m_descricao->colunas();
    for (const auto& g : m_descricao->grade)
        if (g.expressao) colunas << texto(g.expressao) + QStringLiteral(" AS ") + QLatin1String(g.campo);
    const QString nome = ColunaDoCampo(m_descricao->campos.front());

    QRY.clear();
    QRY.add(QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
            QLatin1String(m_descricao->tabela) + QStringLiteral(" WHERE 1 = 1"));
    // This branch never filters by key, so the reload after a save brings the whole table and
    // SetVisible has to find the saved row itself.
    if (m_descricao->limite == 0) {
        // Every row; the search text stays in force for the later lists.
        const bool buscando = Op == TOperacao::b || Op == TOperacao::l;
        // An empty search text adds no condition and lists everything; for an integer search it
        // also avoids the conversion error.
        if (buscando && !EdtTextoLocaliza->text().isEmpty()) QRY.add(QStringLiteral(" AND ") + CondicaoDaBusca());
        QRY.add(QStringLiteral(" ORDER BY ") + qrv::db::nameOrder(nome));
        return;
    }
    if (FiltraPelaChave(PreencherCampos))
        QRY.add(QStringLiteral(" AND ") + QLatin1String(m_descricao->chave) + QStringLiteral(" = :Chave"))
            .bind(QStringLiteral("Chave"), ChaveID);
    if (Op == TOperacao::l) QRY.add(QStringLiteral(" AND ") + CondicaoDaBusca());
    QRY.add(QStringLiteral(" ORDER BY ") + qrv::db::nameOrder(nome) + LimiteDaLista(m_descricao->limite));
}

void TfrmCadReferencia::SetVisible() {
    // A list of every row, reloaded after a save, is put on the saved record: the grid shows it and
    // a picker hands back its key.
    if (m_descricao->limite == 0 && (Op == TOperacao::i || Op == TOperacao::u)) {
        const QString chave = QLatin1String(m_descricao->chave);
        // The loop has no body, as moving the cursor is all it does. With keys 4, 9 and 12 and
        // ChaveID 9 it stops on the second row.
        for (QRY.first(); !QRY.eof() && QRY.asInteger(chave) != ChaveID; QRY.next()) {
        }
        // When the key is not in the list the cursor would stay past the end, so it goes back to
        // the first row.
        if (QRY.eof()) QRY.first();
    }
    for (const auto& g : m_descricao->grade)
        AdicionaColuna(QLatin1String(g.campo), texto(g.titulo), g.largura, dbg, g.formato);
}

// ---- Procedures -------------------------------------------------------------------------------------

void TfrmCadReferencia::PreencheParametros(qrv::db::StoredProc& sp) {
    // Insert and update share this, so both procedures must take the same field parameters; the
    // key is left to the callers.
    for (const auto& campo : m_descricao->campos) {
        QWidget* w = Controle(campo);
        // A field may come without a parameter of its own, as an option group sends its values
        // through parametrosDasOpcoes.
        const QString parametro = campo.parametro ? QLatin1String(campo.parametro) : QString();
        switch (campo.tipo) {
        case TipoDeCampo::Texto: {
            const QString valor = TextoDoControle(w);
            sp.setValue(parametro, campo.apara ? valor.trimmed() : valor);
            break;
        }
        case TipoDeCampo::Caixa:
            sp.setValue(parametro, qobject_cast<QCheckBox*>(w)->isChecked() ? 1 : 0);
            break;
        case TipoDeCampo::Inteiro:
            sp.setValue(parametro, qobject_cast<TIntegerEdt*>(w)->Valor());
            break;
        case TipoDeCampo::Decimal:
            sp.setValue(parametro, QVariant::fromValue(qobject_cast<TFloatEdt*>(w)->Valor()));
            break;
        case TipoDeCampo::Opcoes: {
            // Each option has its own flag and at most one is set: with three options and index 1
            // marked, the parameters get 0, 1, 0. Without a choice the index is negative and all
            // get 0, which also clears flags stored before.
            const int marcada = qrv::ui::opcaoMarcada(*qobject_cast<QGroupBox*>(w));
            for (int i = 0; i < static_cast<int>(campo.parametrosDasOpcoes.size()); ++i)
                sp.setValue(QLatin1String(campo.parametrosDasOpcoes[i]), marcada == i ? 1 : 0);
            break;
        }
        }
    }
}

void TfrmCadReferencia::SetInsert() { PreencheParametros(SPI); }

void TfrmCadReferencia::SetUpdate() {
    SPU.setValue(m_descricao->parametroDaChave(), ChaveID);
    PreencheParametros(SPU);
}

void TfrmCadReferencia::SetDelete() { SPD.setValue(m_descricao->parametroDaChave(), ChaveID); }

void TfrmCadReferencia::SetKey() { ChaveID = SPI.asInteger(m_descricao->parametroDaChave()); }

// ---- Data page ----------------------------------------------------------------------------------------

void TfrmCadReferencia::SetFields() {
    // An empty result keeps the controls, ChaveID and the remembered name as they were.
    if (QRY.isEmpty()) return;
    ChaveID = QRY.asInteger(QLatin1String(m_descricao->chave));
    for (const auto& campo : m_descricao->campos) {
        QWidget* w = Controle(campo);
        switch (campo.tipo) {
        case TipoDeCampo::Texto:
            PoeTexto(w, QRY.asString(ColunaDoCampo(campo)).trimmed());
            break;
        case TipoDeCampo::Caixa:
            qobject_cast<QCheckBox*>(w)->setChecked(QRY.asInteger(ColunaDoCampo(campo)) != 0);
            break;
        case TipoDeCampo::Inteiro:
            qobject_cast<TIntegerEdt*>(w)->SetValor(QRY.asInteger(ColunaDoCampo(campo)));
            break;
        case TipoDeCampo::Decimal:
            qobject_cast<TFloatEdt*>(w)->SetValor(QRY.asMoney(ColunaDoCampo(campo)));
            break;
        case TipoDeCampo::Opcoes: {
            // The item of the last (or first) flag set wins; without one, the register's own default.
            auto& grupo = *qobject_cast<QGroupBox*>(w);
            qrv::ui::marcaOpcao(grupo, campo.opcaoSemMarca);
            // Only a flag equal to 1 counts. With flags 1, 0, 1 the group ends on index 2, or on
            // index 0 when primeiraMarcaVence stops the loop at the first one.
            for (int i = 0; i < static_cast<int>(campo.parametrosDasOpcoes.size()); ++i) {
                if (QRY.asInteger(m_descricao->colunaDoParametro(campo.parametrosDasOpcoes[i])) != 1) continue;
                qrv::ui::marcaOpcao(grupo, i);
                if (campo.primeiraMarcaVence) break;
            }
            break;
        }
        }
    }
    // Taken from the control rather than the column, so that it has been through the same trimming
    // as the text it will be compared with.
    m_nomeCarregado = TextoDoNome();
}

void TfrmCadReferencia::Foco() {
    if (!m_descricao->focoNoNome) return;
    CampoNome()->setFocus();
    // A memo gets the focus without having its text selected.
    if (auto* edit = qobject_cast<QLineEdit*>(CampoNome())) edit->selectAll();
}

void TfrmCadReferencia::tbtIncluiClick() {
    TfrmCad_SP::tbtIncluiClick();
    // When NaoInclui is set after the base step, the groups keep their present choice.
    if (NaoInclui) return;
    // Index -1 unmarks every option. The default in opcaoSemMarca is applied only by SetFields, so
    // a required choice has to be made by the user.
    for (const auto& campo : m_descricao->campos)
        if (campo.tipo == TipoDeCampo::Opcoes) qrv::ui::marcaOpcao(*qobject_cast<QGroupBox*>(Controle(campo)), -1);
}

// ---- Save -------------------------------------------------------------------------------------------

bool TfrmCadReferencia::NomeRepetido() {
    const auto* dup = m_descricao->duplicidade;
    // A register without a duplicate rule, or a window neither inserting nor updating, has nothing
    // to check.
    if (!dup || (Op != TOperacao::i && Op != TOperacao::u)) return false;
    const QString nome = dup->apara ? TextoDoNome().trimmed() : TextoDoNome();
    const QString carregado = dup->apara ? m_nomeCarregado.trimmed() : m_nomeCarregado;
    // An edit that leaves the name alone, or only changes its letter case ("Ana" to "ANA"), skips
    // the query. Other fields of a record whose name is already repeated can thus still be saved.
    if (Op == TOperacao::u && nome.compare(carregado, Qt::CaseInsensitive) == 0) return false;

    // Blanks at the end are ignored by the comparison; those at the start too when the name is trimmed.
    const QString gravado = ColunaDoCampo(m_descricao->campos.front());
    const QString coluna = dup->apara ? QStringLiteral("TRIM(") + gravado + QStringLiteral(")") : gravado;
    qrv::db::Query q(DM->ADOConnection1);
    q.add(QStringLiteral("SELECT COUNT(*) AS qtd FROM ") + QLatin1String(m_descricao->tabela) + QStringLiteral(" WHERE ") +
          qrv::db::nameCondition(q, coluna, NameMatch::Equals, nome, QStringLiteral("nome")));
    // The record being edited must not count as its own duplicate: renaming record 5 to the name
    // of record 8 counts 1 and is refused.
    if (Op == TOperacao::u)
        q.add(QStringLiteral(" AND ") + QLatin1String(m_descricao->chave) + QStringLiteral(" <> :chave"))
            .bind(QStringLiteral("chave"), ChaveID);
    q.open();
    if (q.asInteger(QStringLiteral("qtd")) == 0) return false;
    MSG_OK(qrv::registers::MensagemDeDuplicidade(*dup, Op == TOperacao::i), true);
    return true;
}

bool TfrmCadReferencia::CamposValidos() {
    // The duplicate check comes before the empty one, so an empty name that another row already
    // has gets the duplicate message.
    if (NomeRepetido()) return false;
    // A name of blanks only would be stored empty: it is refused as an empty one.
    if (m_descricao->nomeVazio && TextoDoNome().trimmed().isEmpty()) {
        MSG_OK(texto(m_descricao->nomeVazio), true);
        if (m_descricao->focaNomeRecusado) CampoNome()->setFocus();
        return false;
    }
    for (const auto& campo : m_descricao->campos) {
        // exigeEscolha is both the switch and the message: a null one makes the choice optional.
        if (campo.tipo != TipoDeCampo::Opcoes || !campo.exigeEscolha) continue;
        // Index 0 is a valid choice; only a negative one means that nothing is marked.
        if (qrv::ui::opcaoMarcada(*qobject_cast<QGroupBox*>(Controle(campo))) < 0) {
            MSG_OK(texto(campo.exigeEscolha), true);
            return false;
        }
    }
    return true;
}

void TfrmCadReferencia::tbtGravaClick() {
    // A failed check has already shown its own message, so nothing more is said here.
    if (CamposValidos()) Grava();
}
