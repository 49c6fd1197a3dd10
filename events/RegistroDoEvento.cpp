/*
 * Carries an event between the register's list and its three write procedures: LeEventoDaLinha
 * builds the record from a row, and the Preenche functions turn a record into parameters. Nothing
 * here runs a procedure; the caller does that once the filling has returned. Insert and update
 * share the helpers for the common fields, the deceased and the burial book, and differ in how
 * they pass keys: an unchosen religion goes as Null on insert but as kChaveSemEscolha on update.
 * Membro steers both directions, deciding which person's key and fields carry values.
 */
#include "events/RegistroDoEvento.h"

#include "events/ChavesDoEvento.h"
#include "platform/core/DataHoraPtBr.h"

#include <algorithm>
#include <stdexcept>

namespace qrv::eventos {

namespace {

// A text as the procedures take it: trimmed, blank as Null.
QVariant TextoDoEvento(const QString& texto) {
    // Trimming comes before the emptiness test, so a text of spaces alone also goes as Null.
    const QString t = texto.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

// Zero and negative keys both become Null: 0 gives Null, 15 gives 15.
QVariant ChaveDoEvento(int chave) { return chave > 0 ? QVariant(chave) : QVariant(); }

// A masked date: Null when its day is not typed (the mask alone); a typed text that is no date is refused.
QVariant DataMascarada(const QString& texto, const char* campo) {
    // Only the first two characters decide whether a date was given. An empty text or "  /  /    "
    // has no digit there and goes as Null, while "31/02/2020" passes this test and must then be
    // read as a date or the call throws.
    const QString dia = texto.left(2);
    if (std::none_of(dia.begin(), dia.end(), [](QChar c) { return c.isDigit(); })) return {};
    const auto data = qrv::leDataHora(texto);
    if (!data) throw std::invalid_argument(std::string("A data de ") + campo + " digitada é inválida!");
    return *data;
}

// The deceased's fields with the death's documents, for both procedures, from the record's list (all
// Null with the member tab): texts trimmed, a blank one as Null; a masked date typed but no date
// refused; the count of children as a number. Its keys are passed by each procedure's own rule.
void PreencheFalecido(qrv::db::StoredProc& sp, const DadosDoEvento& d, bool comFalecido) {
    const qrv::registros::falecidos::DadosDoFalecido& f = d.Falecido;
    for (const auto& c : qrv::registros::falecidos::CamposDoFalecido()) {
        // Keys are left to the callers because insert and update pass an unchosen one differently.
        if (c.chave) continue;
        // Stays Null through all the branches below when comFalecido is false.
        QVariant valor;
        // The entry's member pointers choose the field of f: marca for a flag, texto for the rest.
        // Flags are tested first so that they never reach the conversions by column type. A blank
        // number goes as 0, not Null, since toInt gives 0 for it.
        if (comFalecido && c.marca) valor = f.*c.marca;
        // A date's message names the field: its column without "dt" ("Nascimento").
        else if (comFalecido && c.coluna.tipo == qrv::db::ParamType::DateTime) valor = DataMascarada(f.*c.texto, c.coluna.coluna + 2);
        else if (comFalecido && c.coluna.tipo == qrv::db::ParamType::Integer) valor = (f.*c.texto).toInt();
        else if (comFalecido) valor = TextoDoEvento(f.*c.texto);
        // Set even when Null, so the member tab also names each of these parameters.
        sp.setValue(QLatin1String(c.coluna.parametro), valor);
    }
}

// The burial book, which both procedures take as typed.
void PreencheLivroDeSepultamento(qrv::db::StoredProc& sp, const DadosDoEvento& d) {
    // Sent for either tab, unlike the deceased's and the member's own fields.
    sp.setValue(QStringLiteral("@cdGuiaSepultamento"), TextoDoEvento(d.cdGuiaSepultamento));
    sp.setValue(QStringLiteral("@nnLivroSepultamento"), TextoDoEvento(d.nnLivroSepultamento));
    sp.setValue(QStringLiteral("@nnOrdemSepultamento"), TextoDoEvento(d.nnOrdemSepultamento));
    sp.setValue(QStringLiteral("@nnPaginaSepultamento"), TextoDoEvento(d.nnPaginaSepultamento));
}

// The drawer goes as it stands, so 0 is passed as 0 here, whereas PreencheExclusao turns it into
// Null.
void PreencheComuns(qrv::db::StoredProc& sp, const DadosDoEvento& d, int idUsuario) {
    sp.setValue(QStringLiteral("@dtEvento"), d.dtEvento);
    sp.setValue(QStringLiteral("@idGaveta"), d.idGaveta);
    sp.setValue(QStringLiteral("@idUsuario"), idUsuario);
    sp.setValue(QStringLiteral("@idTipoDocumentoEvento"), ChaveDoEvento(d.idTipoDocumentoEvento));
    sp.setValue(QStringLiteral("@dsComentario"), TextoDoEvento(d.dsComentario));
    sp.setValue(QStringLiteral("@idFunerariaPrestadora"), ChaveDoEvento(d.idFunerariaPrestadora));
    sp.setValue(QStringLiteral("@cdCaixaOssaria"), TextoDoEvento(d.cdCaixaOssaria));
    sp.setValue(QStringLiteral("@cdCaixaOssariaDois"), TextoDoEvento(d.cdCaixaOssariaDois));
}

}  // namespace

// Sets the parameters of both tabs each time, with Null for the tab not in use. PreencheFalecido
// may throw midway, leaving sp partly filled, so sp must not be executed after an exception.
void PreencheInsercao(qrv::db::StoredProc& sp, const DadosDoEvento& d, int idUsuario) {
    const bool falecido = !d.Membro;
    PreencheComuns(sp, d, idUsuario);
    sp.setValue(QStringLiteral("@idTipoEvento"), d.idTipoEvento);
    sp.setValue(QStringLiteral("@idOS"), ChaveDoEvento(d.idOS));
    sp.setValue(QStringLiteral("@idContrato"), d.idContrato);
    sp.setValue(QStringLiteral("@idContratoOrigem"), ChaveDoEvento(d.idContratoOrigem));
    // An existing person counts only when none is being registered. With the deceased tab and key
    // 42, @idFalecido is 42 and @idMembroCorpo Null; with CadastraPessoa also on, the 42 is
    // ignored and both keys are Null.
    const bool existente = !d.CadastraPessoa && d.idFalecidoMembro > 0;
    sp.setValue(QStringLiteral("@idFalecido"), falecido && existente ? QVariant(d.idFalecidoMembro) : QVariant());
    sp.setValue(QStringLiteral("@idMembroCorpo"), !falecido && existente ? QVariant(d.idFalecidoMembro) : QVariant());
    // At most one of these two flags is true, since falecido splits them.
    sp.setValue(QStringLiteral("@CadastraFalecido"), falecido && d.CadastraPessoa);
    sp.setValue(QStringLiteral("@CadastraMembro"), !falecido && d.CadastraPessoa);
    sp.setValue(QStringLiteral("@DesocupaGaveta"), d.DesocupaGaveta);
    sp.setValue(QStringLiteral("@idReligiao"), falecido ? ChaveDoEvento(d.Falecido.idReligiao) : QVariant());
    const int cartorio = d.Falecido.idCartorio > 0 ? d.Falecido.idCartorio : kCartorioPadrao;
    sp.setValue(QStringLiteral("@idCartorio"), falecido ? QVariant(cartorio) : QVariant());
    sp.setValue(QStringLiteral("@idTipoSepultamento"), falecido ? ChaveDoEvento(d.Falecido.idTipoSepultamento) : QVariant());
    sp.setValue(QStringLiteral("@idParentesco"), falecido ? ChaveDoEvento(d.Falecido.idParentesco) : QVariant());
    PreencheFalecido(sp, d, falecido);
    PreencheLivroDeSepultamento(sp, d);
    const auto membro = [&](const char* p, const QString& v) { sp.setValue(QLatin1String(p), falecido ? QVariant() : TextoDoEvento(v)); };
    membro("@nmPessoa", d.MembroCorpo.nmPessoa);
    membro("@nmMaeMembro", d.MembroCorpo.nmMae);
    membro("@cdCPF", d.MembroCorpo.cdCPF);
    membro("@cdRG", d.MembroCorpo.cdRG);
    membro("@nmMembros", d.MembroCorpo.nmMembros);
}

void PreencheAlteracao(qrv::db::StoredProc& sp, const DadosDoEvento& d, int idUsuario) {
    const bool falecido = !d.Membro;
    // Insert sends Null for an unchosen key; here 0 becomes kChaveSemEscolha and 7 stays 7.
    const auto escolha = [](int chave) { return chave > 0 ? chave : kChaveSemEscolha; };
    sp.setValue(QStringLiteral("@idEvento"), d.idEvento);
    PreencheComuns(sp, d, idUsuario);
    // Null with the member tab, even though the deceased's other fields are still passed below.
    sp.setValue(QStringLiteral("@idFalecido"), falecido ? ChaveDoEvento(d.idFalecidoMembro) : QVariant());
    sp.setValue(QStringLiteral("@idCartorio"), d.Falecido.idCartorio > 0 ? d.Falecido.idCartorio : kCartorioPadrao);
    sp.setValue(QStringLiteral("@idTipoSepultamento"), escolha(d.Falecido.idTipoSepultamento));
    sp.setValue(QStringLiteral("@idParentesco"), escolha(d.Falecido.idParentesco));
    sp.setValue(QStringLiteral("@idReligiao"), escolha(d.Falecido.idReligiao));
    // The update passes the deceased's fields whatever the tab; the procedure writes them only to a
    // deceased.
    PreencheFalecido(sp, d, true);
    PreencheLivroDeSepultamento(sp, d);
    // Must be the number LeEventoDaLinha read with the row, carried through the edit unchanged.
    sp.setValue(QStringLiteral("@nnVersao"), d.nnVersao);
}

void PreencheExclusao(qrv::db::StoredProc& sp, int idEvento, int idGaveta, bool OcupaGaveta, int idFalecido,
                      int idMembroCorpo) {
    sp.setValue(QStringLiteral("@idEvento"), idEvento);
    sp.setValue(QStringLiteral("@idGaveta"), ChaveDoEvento(idGaveta));
    sp.setValue(QStringLiteral("@OcupaGaveta"), OcupaGaveta);
    sp.setValue(QStringLiteral("@idFalecido"), ChaveDoEvento(idFalecido));
    sp.setValue(QStringLiteral("@idMembro"), ChaveDoEvento(idMembroCorpo));
}

// Reads the query's current row without moving it. CadastraPessoa keeps its default of false, so a
// record read back names an existing person.
DadosDoEvento LeEventoDaLinha(const qrv::db::Query& l) {
    DadosDoEvento d;
    const auto s = [&](const char* c) { return l.asString(QLatin1String(c)).trimmed(); };
    const auto i = [&](const char* c) { return l.asInteger(QLatin1String(c)); };
    d.idEvento = i("idEvento");
    d.dtEvento = l.asDateTime(QStringLiteral("dtEvento"));
    d.idTipoEvento = i("idTipoEvento");
    d.idOS = i("idOS");
    d.idContrato = i("idContrato");
    d.idContratoOrigem = i("idContratoOrigem");
    d.idGaveta = i("idGaveta");
    // A row belongs to a member when idMembroCorpo is not Null. With 9 there, idFalecidoMembro and
    // MembroCorpo.idMembroCorpo become 9 and Falecido.idFalecido 0.
    d.Membro = !l.isNull(QStringLiteral("idMembroCorpo"));
    d.idFalecidoMembro = d.Membro ? i("idMembroCorpo") : i("idFalecido");
    d.idTipoDocumentoEvento = i("idTipoDocumentoEvento");
    d.dsComentario = s("dsComentario");
    d.DesocupaGaveta = l.asFlag(QStringLiteral("flDesocupaGaveta"));
    d.idFunerariaPrestadora = i("idFunerariaPrestadora");
    d.cdCaixaOssaria = s("cdCaixaOssaria");
    d.cdCaixaOssariaDois = s("cdCaixaOssariaDois");
    // Uses the same field list as PreencheFalecido, so a change to that list affects both reading
    // and writing.
    qrv::registros::LeCampos(l, qrv::registros::falecidos::CamposDoFalecido(), d.Falecido);
    d.Falecido.idFalecido = d.Membro ? 0 : d.idFalecidoMembro;
    // The list's query must supply the book under these shortened column names.
    d.cdGuiaSepultamento = s("cdGuiaS");
    d.nnLivroSepultamento = s("nnLivroS");
    d.nnOrdemSepultamento = s("nnOrdemS");
    d.nnPaginaSepultamento = s("nnPaginaS");
    // The member's mother comes under a name of its own beside the deceased's.
    d.MembroCorpo.idMembroCorpo = d.Membro ? d.idFalecidoMembro : 0;
    d.MembroCorpo.nmPessoa = s("nmPessoa");
    d.MembroCorpo.nmMae = s("nmMaeMembro");
    d.MembroCorpo.cdCPF = s("cdCPF");
    d.MembroCorpo.cdRG = s("cdRG");
    d.MembroCorpo.nmMembros = s("nmMembros");
    d.nnVersao = i("nnVersao");
    return d;
}

}  // namespace qrv::eventos
