#pragma once
// Fixture of the event prints: the event fixture with a street in Fortaleza, a holder with CPF, RG,
// profession and civil status on the contract, the branches 128, 149 and 447 beside the fixture's own
// (all with that street and one company), 1095 days from a burial to its exhumation, the user's name
// and the server's clock on 15/07/2024; each report rendered to PDF and read back.
#include "EventosDeTeste.h"
#include "platform/report/Report.h"
#include "support/ArquivosLidos.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

class ImpressoesDeTeste : public EventosDeTeste {
protected:
    void SetUp() override {
        EventosDeTeste::SetUp();
        if (HasFatalFailure()) return;
        const int estado = insere("INSERT INTO tbgEstado (sgEstado, nmEstado) VALUES ('CE', 'Ceará') RETURNING idEstado", {});
        const int cidade = insere("INSERT INTO tbgCidade (nmCidade, idEstado) VALUES ('Fortaleza', :e) RETURNING idCidade", {{"e", estado}});
        const int bairro = insere("INSERT INTO tbgBairro (nmBairro, idCidade) VALUES ('Aldeota', :c) RETURNING idBairro", {{"c", cidade}});
        rua = insere("INSERT INTO tbgLogradouro (nmLogradouro, idBairro, cdCEP) VALUES ('Rua das Flores', :b, '60150-160') "
                     "RETURNING idLogradouro", {{"b", bairro}});
        const int profissao = insere("INSERT INTO tbgProfissao (nmProfissao) VALUES ('Professor') RETURNING idProfissao", {});
        const int civil = insere("INSERT INTO tbgEstadoCivil (dsEstadoCivil) VALUES ('Casado') RETURNING idEstadoCivil", {});
        titular = insere("INSERT INTO tbgPessoa (nmPessoa, flPessoaFisica, cdTelefones) VALUES ('Carlos Titular', 1, "
                         "'(85) 3333-4444') RETURNING idPessoa", {});
        executa("INSERT INTO tbgPessoaFisica (idPessoa, cdCPF, cdRG, idProfissao, idEstadoCivil) VALUES (:p, '12345678909', "
                "'2002-RG', :pr, :ec)", {{"p", titular}, {"pr", profissao}, {"ec", civil}});
        const int empresa = insere("INSERT INTO tbgEmpresa (nmRazaoSocial) VALUES ('Quorvanel Administradora Ltda') RETURNING idEmpresa", {});
        for (int f : {128, 149, 447}) executa("INSERT INTO tbgFilial (idFilial, nmFilial) VALUES (:f, 'Filial')", {{"f", f}});
        executa("UPDATE tbgFilial SET idLogradouro = :r, nnEndereco = '900', idEmpresa = :e, cdCNPJ = '11222333000181'",
                {{"r", rua}, {"e", empresa}});
        executa("UPDATE qrvContrato SET idPessoa = :p, idLogradouro = :r, nnEndereco = '120' WHERE idContrato = :c",
                {{"p", titular}, {"r", rua}, {"c", contrato}});
        executa("UPDATE qrvLocal SET nnQtdDiasExumacao = 1095 WHERE idLocal = :l", {{"l", idLocal}});
        local->Nome = "Maria Operadora";
        defineAgora(QDateTime(QDate(2024, 7, 15), QTime(9, 0)));
    }

    // The text of the report as printed (pdftotext), runs of blanks made single, and its pages.
    QString texto(qrv::report::Report& r, int* paginas = nullptr) {
        const QString pdf = pasta.filePath(QStringLiteral("impressao%1.pdf").arg(++pdfs));
        r.exportPdf(pdf);
        const QString lido = teste::textoDoPdf(pdf);
        // pdftotext ends every page with a form feed.
        if (paginas) *paginas = static_cast<int>(lido.count(QLatin1Char('\f')));
        return lido.simplified();
    }
    void defineFilial(int idFilial) {
        executa("UPDATE qrvContrato SET idFilial = :f WHERE idContrato = :c", {{"f", idFilial}, {"c", contrato}});
    }
    // The branch of the fixture's place, made the contract's branch too.
    int filialDoLocalNoContrato() {
        const int f = valor("SELECT idFilial FROM qrvLocal WHERE idLocal = :l", {{"l", idLocal}}).toInt();
        defineFilial(f);
        return f;
    }
    // A picture of `tamanho` in one colour stored in tbgImagem and made the branch's logo (or none: the
    // branch's logo removed when `tamanho` is empty).
    void logoDaFilial(int idFilial, const QSize& tamanho = {}) {
        QVariant imagem;
        if (!tamanho.isEmpty()) {
            QImage figura(tamanho, QImage::Format_RGB32);
            figura.fill(QColor(0x12, 0x80, 0x40));
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            figura.save(&buffer, "PNG");
            imagem = insere("INSERT INTO tbgImagem (imagem2) VALUES (:i) RETURNING idImagem", {{"i", png}});
        }
        executa("UPDATE tbgFilial SET idImagemLogo = :i WHERE idFilial = :f", {{"i", imagem}, {"f", idFilial}});
    }
    // The sizes of the pictures of a page of the prepared report ("40x24").
    static QStringList figuras(const qrv::report::Report& r, int pagina = 0) {
        QStringList tamanhos;
        if (pagina >= r.prepared().pageCount()) return tamanhos;
        for (const auto& item : r.prepared().pages[static_cast<size_t>(pagina)].items)
            if (item.kind == qrv::report::PreparedItem::Image)
                tamanhos << QStringLiteral("%1x%2").arg(item.image.width()).arg(item.image.height());
        return tamanhos;
    }

    int rua = 0;
    int titular = 0;
    QTemporaryDir pasta;
    int pdfs = 0;
};
