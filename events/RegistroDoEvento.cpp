#include "events/RegistroDoEvento.h"

#include "events/ChavesDoEvento.h"
#include "platform/core/DataHoraPtBr.h"

#include <algorithm>
#include <stdexcept>

namespace qrv::eventos {

namespace {

// A text as the procedures take it: trimmed, blank as Null.
QVariant TextoDoEvento(const QString& texto) {
    const QString t = texto.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

QVariant ChaveDoEvento(int chave) { return chave > 0 ? QVariant(chave) : QVariant(); }

// A masked date: Null when its day is not typed (the mask alone); a typed text that is no date is refused.
QVariant DataMascarada(const QString& texto, const char* campo) {
    const QString dia = texto.left(2);
    if (std::none_of(dia.begin(), dia.end(), [](QChar c) { return c.isDigit(); })) return {};
    const auto data = qrv::leDataHora(texto);
    if (!data) throw std::invalid_argument(std::string("A data de ") + campo + " digitada é inválida!");
    return *data;
}

QString DataDaLinha(const qrv::db::Query& linha, const QString& campo) {
    const QDateTime d = linha.asDateTime(campo);
    return d.isValid() ? d.date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// The deceased's own fields, for both procedures (Null with the member tab).
void PreencheFalecido(qrv::db::StoredProc& sp, const DadosDoEvento& d, bool comFalecido) {
    const auto texto = [&](const char* p, const QString& v) {
        sp.setValue(QLatin1String(p), comFalecido ? TextoDoEvento(v) : QVariant());
    };
    texto("@nmFalecido", d.nmFalecido);
    texto("@nmPai", d.nmPai);
    texto("@nmMae", d.nmMae);
    texto("@nmLogradouro", d.nmLogradouro);
    texto("@nnEndereco", d.nnEndereco);
    texto("@nmBairro", d.nmBairro);
    texto("@nmCidade", d.nmCidade);
    texto("@dsComplementoEndereco", d.dsComplementoEndereco);
    texto("@cdCEP", d.cdCEP);
    texto("@dsPontoRefReside", d.dsPontoRefReside);
    sp.setValue(QStringLiteral("@dtNascimento"), comFalecido ? DataMascarada(d.dtNascimento, "Nascimento") : QVariant());
    sp.setValue(QStringLiteral("@dtFalecimento"), comFalecido ? DataMascarada(d.dtFalecimento, "Falecimento") : QVariant());
    sp.setValue(QStringLiteral("@flMasculino"), comFalecido ? QVariant(d.flMasculino) : QVariant());
    sp.setValue(QStringLiteral("@qtFilhos"), comFalecido ? QVariant(d.qtFilhos) : QVariant());
}

// The death documents and burial book, which both procedures take as typed.
void PreencheDocumentos(qrv::db::StoredProc& sp, const DadosDoEvento& d, bool comFalecido) {
    const auto texto = [&](const char* p, const QString& v) {
        sp.setValue(QLatin1String(p), comFalecido ? TextoDoEvento(v) : QVariant());
    };
    texto("@cdDeclaracaoObito", d.cdDeclaracaoObito);
    texto("@cdCertidaoObito", d.cdCertidaoObito);
    texto("@cdLivroObito", d.cdLivroObito);
    texto("@nnFolhaLivroObito", d.nnFolhaLivroObito);
    texto("@cdCertidaoObitoMatricula", d.cdCertidaoObitoMatricula);
    texto("@dsOutrosDocumentos", d.dsOutrosDocumentos);
    texto("@dsObservacoes", d.dsObservacoes);
    texto("@dsCausaMorte", d.dsCausaMorte);
    sp.setValue(QStringLiteral("@flTanato"), comFalecido ? QVariant(d.flTanato) : QVariant());
    sp.setValue(QStringLiteral("@cdGuiaSepultamento"), TextoDoEvento(d.cdGuiaSepultamento));
    sp.setValue(QStringLiteral("@nnLivroSepultamento"), TextoDoEvento(d.nnLivroSepultamento));
    sp.setValue(QStringLiteral("@nnOrdemSepultamento"), TextoDoEvento(d.nnOrdemSepultamento));
    sp.setValue(QStringLiteral("@nnPaginaSepultamento"), TextoDoEvento(d.nnPaginaSepultamento));
}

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

void PreencheInsercao(qrv::db::StoredProc& sp, const DadosDoEvento& d, int idUsuario) {
    const bool falecido = !d.Membro;
    PreencheComuns(sp, d, idUsuario);
    sp.setValue(QStringLiteral("@idTipoEvento"), d.idTipoEvento);
    sp.setValue(QStringLiteral("@idOS"), ChaveDoEvento(d.idOS));
    sp.setValue(QStringLiteral("@idContrato"), d.idContrato);
    sp.setValue(QStringLiteral("@idContratoOrigem"), ChaveDoEvento(d.idContratoOrigem));
    const bool existente = !d.CadastraPessoa && d.idFalecidoMembro > 0;
    sp.setValue(QStringLiteral("@idFalecido"), falecido && existente ? QVariant(d.idFalecidoMembro) : QVariant());
    sp.setValue(QStringLiteral("@idMembroCorpo"), !falecido && existente ? QVariant(d.idFalecidoMembro) : QVariant());
    sp.setValue(QStringLiteral("@CadastraFalecido"), falecido && d.CadastraPessoa);
    sp.setValue(QStringLiteral("@CadastraMembro"), !falecido && d.CadastraPessoa);
    sp.setValue(QStringLiteral("@DesocupaGaveta"), d.DesocupaGaveta);
    sp.setValue(QStringLiteral("@idReligiao"), falecido ? ChaveDoEvento(d.idReligiao) : QVariant());
    sp.setValue(QStringLiteral("@idCartorio"), falecido ? QVariant(d.idCartorio > 0 ? d.idCartorio : kCartorioPadrao) : QVariant());
    sp.setValue(QStringLiteral("@idTipoSepultamento"), falecido ? ChaveDoEvento(d.idTipoSepultamento) : QVariant());
    sp.setValue(QStringLiteral("@idParentesco"), falecido ? ChaveDoEvento(d.idParentesco) : QVariant());
    PreencheFalecido(sp, d, falecido);
    PreencheDocumentos(sp, d, falecido);
    const auto membro = [&](const char* p, const QString& v) { sp.setValue(QLatin1String(p), falecido ? QVariant() : TextoDoEvento(v)); };
    membro("@nmPessoa", d.nmPessoa);
    membro("@nmMaeMembro", d.nmMaeMembro);
    membro("@cdCPF", d.cdCPF);
    membro("@cdRG", d.cdRG);
    membro("@nmMembros", d.nmMembros);
}

void PreencheAlteracao(qrv::db::StoredProc& sp, const DadosDoEvento& d, int idUsuario) {
    const bool falecido = !d.Membro;
    const auto escolha = [](int chave) { return chave > 0 ? chave : kChaveSemEscolha; };
    sp.setValue(QStringLiteral("@idEvento"), d.idEvento);
    PreencheComuns(sp, d, idUsuario);
    sp.setValue(QStringLiteral("@idFalecido"), falecido ? ChaveDoEvento(d.idFalecidoMembro) : QVariant());
    sp.setValue(QStringLiteral("@idCartorio"), d.idCartorio > 0 ? d.idCartorio : kCartorioPadrao);
    sp.setValue(QStringLiteral("@idTipoSepultamento"), escolha(d.idTipoSepultamento));
    sp.setValue(QStringLiteral("@idParentesco"), escolha(d.idParentesco));
    sp.setValue(QStringLiteral("@idReligiao"), escolha(d.idReligiao));
    // The update passes the deceased's fields whatever the tab; the procedure writes them only to a
    // deceased.
    PreencheFalecido(sp, d, true);
    PreencheDocumentos(sp, d, true);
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
    d.Membro = !l.isNull(QStringLiteral("idMembroCorpo"));
    d.idFalecidoMembro = d.Membro ? i("idMembroCorpo") : i("idFalecido");
    d.idTipoDocumentoEvento = i("idTipoDocumentoEvento");
    d.dsComentario = s("dsComentario");
    d.DesocupaGaveta = l.asFlag(QStringLiteral("flDesocupaGaveta"));
    d.idFunerariaPrestadora = i("idFunerariaPrestadora");
    d.cdCaixaOssaria = s("cdCaixaOssaria");
    d.cdCaixaOssariaDois = s("cdCaixaOssariaDois");
    d.idReligiao = i("idReligiao");
    d.idCartorio = i("idCartorio");
    d.idTipoSepultamento = i("idTipoSepultamento");
    d.idParentesco = i("idParentesco");
    d.nmFalecido = s("nmFalecido");
    d.dtNascimento = DataDaLinha(l, QStringLiteral("dtNascimento"));
    d.dtFalecimento = DataDaLinha(l, QStringLiteral("dtFalecimento"));
    d.nmPai = s("nmPai");
    d.nmMae = s("nmMae");
    d.flMasculino = l.asFlag(QStringLiteral("flMasculino"));
    d.qtFilhos = i("qtFilhos");
    d.flTanato = l.asFlag(QStringLiteral("flTanato"));
    d.nmLogradouro = s("nmLogradouro");
    d.nnEndereco = s("nnEndereco");
    d.nmBairro = s("nmBairro");
    d.nmCidade = s("nmCidade");
    d.dsComplementoEndereco = s("dsComplementoEndereco");
    d.cdCEP = s("cdCEP");
    d.dsPontoRefReside = s("dsPontoRefReside");
    d.cdDeclaracaoObito = s("cdDeclaracaoObito");
    d.cdCertidaoObito = s("cdCertidaoObito");
    d.cdLivroObito = s("cdLivroObito");
    d.nnFolhaLivroObito = s("nnFolhaLivroObito");
    d.cdCertidaoObitoMatricula = s("cdCertidaoObitoMatricula");
    d.dsOutrosDocumentos = s("dsOutrosDocumentos");
    d.dsObservacoes = s("dsObservacoes");
    d.dsCausaMorte = s("dsCausaMorte");
    d.cdGuiaSepultamento = s("cdGuiaS");
    d.nnLivroSepultamento = s("nnLivroS");
    d.nnOrdemSepultamento = s("nnOrdemS");
    d.nnPaginaSepultamento = s("nnPaginaS");
    d.nmPessoa = s("nmPessoa");
    d.nmMaeMembro = s("nmMaeMembro");
    d.cdCPF = s("cdCPF");
    d.cdRG = s("cdRG");
    d.nmMembros = s("nmMembros");
    d.nnVersao = i("nnVersao");
    return d;
}

}  // namespace qrv::eventos
