#pragma once
// Contract attachments over a fresh database: contract 41 with its key in `contrato`, four
// attachment types (one accented), the logged-in user 5, a folder for the files the user picks, and
// the pictures and PDF files a test needs. ComArmazenamento adds the object-storage double with a
// bucket of its own.
#include "net/Dubles.h"
#include "support/ControleDeTeste.h"
#include "support/TesteComBanco.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>

class AnexosDeTeste : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        if (HasFatalFailure()) return;
        local->idUsuario = 5;
        for (const char* tipo : {"RG", "CONTRATO ASSINADO", "FOTO", "ÁLBUM"})
            valor("INSERT INTO qrvTipoAnexo (nmTipoAnexo) VALUES (:n) RETURNING idTipoAnexo", {{"n", tipo}});
        contrato = valor("INSERT INTO qrvContrato (cdContrato) VALUES (41) RETURNING idContrato").toInt();
        ASSERT_TRUE(pasta.isValid());
    }
    void TearDown() override {
        dubles::limpaArmazenamento();
        TesteComBanco::TearDown();
    }

    QString arquivo(const QString& nome, const QByteArray& conteudo) {
        QFile f(pasta.filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return f.fileName();
    }
    static QByteArray conteudoDe(const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    int contagem(const QString& tabela) { return valor("SELECT COUNT(*) FROM " + tabela).toInt(); }

    // A picture whose left column is red over its height and whose top-left pixel is blue, so a
    // rotation can be told apart.
    static QImage figura(int largura, int altura) {
        QImage img(largura, altura, QImage::Format_RGB32);
        img.fill(Qt::white);
        for (int y = 0; y < altura; ++y) img.setPixel(0, y, qRgb(255, y % 256, 0));
        img.setPixel(0, 0, qRgb(0, 0, 255));
        return img;
    }
    static QByteArray codifica(const QImage& img, const char* formato) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, formato);
        return bytes;
    }
    static QByteArray pdf(int paginas) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter escritor(&buffer);
        escritor.setPageSize(QPageSize(QPageSize::A4));
        QPainter p(&escritor);
        for (int i = 1; i <= paginas; ++i) {
            if (i > 1) escritor.newPage();
            p.drawText(200, 200, QStringLiteral("Página %1").arg(i));
        }
        p.end();
        return bytes;
    }
    // Lets queued work run until `pronto` holds (at most 20 s).
    template <class F> static bool espera(F pronto) {
        QElapsedTimer relogio;
        relogio.start();
        while (!pronto() && relogio.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return pronto();
    }

    int contrato = 0;
    QTemporaryDir pasta;
};

// The same with the object-storage double and a bucket of the test's own as the attachment bucket.
class ComArmazenamento : public AnexosDeTeste {
protected:
    void SetUp() override {
        AnexosDeTeste::SetUp();
        if (HasFatalFailure()) return;
        QRV_EXIGE_DUBLES();
        bucket = QStringLiteral("anexos-%1").arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
        dubles::configuraArmazenamento(bucket);
    }
    QStringList objetos(const QString& prefixo = QStringLiteral("Quorvanel/")) {
        return local->AWS_S3_ListarArquivosDoBucket(bucket, prefixo);
    }
    QByteArray objeto(const QString& chave) { return local->AWS_S3_BaixarParaMemoria(bucket, chave); }
    void guarda(const QString& chave, const QByteArray& conteudo) {
        const QString nome = QStringLiteral("para-enviar-%1").arg(QRandomGenerator::global()->generate());
        ASSERT_TRUE(local->AWS_S3_EnviarArquivo(bucket, arquivo(nome, conteudo), chave));
    }

    QString bucket;
};
