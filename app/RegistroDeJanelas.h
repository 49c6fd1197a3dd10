#pragma once
// The windows the program can open by class name: each window's .cpp registers its factory with
// QRV_REGISTRA_JANELA(TfrmCadX); the main menu names the class of each command.
#include <QString>
#include <functional>
#include <map>

class TfrmSimples;

namespace qrv::ui {

using FabricaDeJanela = std::function<TfrmSimples*()>;

class RegistroDeJanelas {
public:
    static RegistroDeJanelas& instancia();
    // Registers (or replaces) the factory of a window class.
    bool registra(const QString& classe, FabricaDeJanela fabrica);
    bool contem(const QString& classe) const;
    // A new window of the class, without owner; nullptr when the class is not registered.
    TfrmSimples* cria(const QString& classe) const;

private:
    std::map<QString, FabricaDeJanela> m_fabricas;
};

}  // namespace qrv::ui

#define QRV_JANELA_CONCAT_(a, b) a##b
#define QRV_JANELA_CONCAT(a, b) QRV_JANELA_CONCAT_(a, b)
// In a window's .cpp: QRV_REGISTRA_JANELA(TfrmCadCartorio);
#define QRV_REGISTRA_JANELA(Classe)                                                               \
    static const bool QRV_JANELA_CONCAT(qrvJanela_, __LINE__) =                                   \
        ::qrv::ui::RegistroDeJanelas::instancia().registra(QStringLiteral(#Classe),               \
                                                            []() -> TfrmSimples* { return new Classe(); })
