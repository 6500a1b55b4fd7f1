-- The eight vehicle weapons. The list order is each weapon's number on the wire.
-- `ataque` is the normal attack, `especial` the special, `robot` what the giant robot does with it.
-- Reach in studs, `abierto` in degrees each side, reloads in seconds.
local Armas = {}

local rgb = Color3.fromRGB

Armas.Lista = {
	{
		id = "sierra", nombre = "Sierra", icono = "🪚", sonido = "sierra", tono = rgb(255, 170, 60),
		vida = 1.15, rapidez = 1.05, texto = "Corta sin parar de cerca",
		ataque = { forma = "cono", alcance = 25, abierto = 45, dano = 9.5, recarga = 0.36, cuerpo = true },
		especial = { nombre = "Discos voladores", forma = "misil", alcance = 130, abierto = 60, dano = 15, cuantos = 3, velocidad = 120 },
		robot = { texto = "Le daña un brazo", dano = 55, cerca = true },
	},
	{
		id = "picos", nombre = "Picos", icono = "🦔", sonido = "metal", tono = rgb(170, 180, 195),
		vida = 1.3, rapidez = 0.95, texto = "Estocada que empuja, y pincha a quien lo toca",
		ataque = { forma = "cono", alcance = 27, abierto = 38, dano = 19, recarga = 1, empuja = 14, cuerpo = true },
		especial = { nombre = "Erizo", forma = "area", alcance = 34, dano = 24, empuja = 26, cuerpo = true },
		robot = { texto = "Devuelve parte del daño 8 s", dano = 0 },
	},
	{
		id = "laser", nombre = "Láser", icono = "🔴", sonido = "laser", tono = rgb(255, 60, 90),
		vida = 0.85, rapidez = 1, texto = "Precisión a larga distancia",
		ataque = { forma = "rayo", alcance = 125, abierto = 22, dano = 12, recarga = 0.95 },
		especial = { nombre = "Rayo total", forma = "rayo", alcance = 150, abierto = 30, dano = 33, pasa = true },
		robot = { texto = "Atraviesa el escudo", dano = 75 },
	},
	{
		id = "fuego", nombre = "Lanzallamas", icono = "🔥", sonido = "fuego", tono = rgb(255, 110, 30),
		vida = 1.05, rapidez = 1, texto = "Chorro de fuego que sigue quemando",
		ataque = { forma = "cono", alcance = 42, abierto = 26, dano = 3.2, recarga = 0.24, quema = 2 },
		especial = { nombre = "Anillo de fuego", forma = "area", alcance = 46, dano = 12, quema = 4 },
		robot = { texto = "Lo deja ardiendo 8 s", dano = 15 },
	},
	{
		id = "martillo", nombre = "Martillo", icono = "🔨", sonido = "martillo", tono = rgb(255, 215, 80),
		vida = 1.2, rapidez = 0.92, texto = "Lento, pero aplasta y aturde",
		ataque = { forma = "cono", alcance = 27, abierto = 42, dano = 25, recarga = 1.35, aturde = 0.5, cuerpo = true },
		especial = { nombre = "Terremoto", forma = "area", alcance = 52, dano = 16, aturde = 1.1, empuja = 10 },
		robot = { texto = "Lo aturde", dano = 60, cerca = true },
	},
	{
		id = "volteador", nombre = "Volteador", icono = "🔄", sonido = "volteo", tono = rgb(90, 220, 140),
		vida = 1.15, rapidez = 1.12, texto = "Lanza a los rivales por los aires",
		ataque = { forma = "cono", alcance = 25, abierto = 45, dano = 18, recarga = 1.15, vuela = 0.8, empuja = 24, cuerpo = true },
		especial = { nombre = "Catapulta", forma = "cono", alcance = 40, abierto = 70, dano = 32, vuela = 1.2, empuja = 55, cuerpo = true },
		robot = { texto = "Lo empuja lejos", dano = 45, cerca = true },
	},
	{
		id = "tesla", nombre = "Tesla", icono = "⚡", sonido = "tesla", tono = rgb(120, 190, 255),
		vida = 0.95, rapidez = 1, texto = "La descarga salta entre varios y los frena",
		ataque = { forma = "arco", alcance = 62, abierto = 60, dano = 7.5, recarga = 0.9, cuantos = 3, lento = 1 },
		especial = { nombre = "Tormenta", forma = "arco", alcance = 80, abierto = 180, dano = 18, cuantos = 6, lento = 2.5, aturde = 0.6 },
		robot = { texto = "Apaga su escudo e interfiere su señal", dano = 35 },
	},
	{
		id = "misiles", nombre = "Misiles", icono = "🚀", sonido = "misil", tono = rgb(235, 238, 245),
		vida = 1, rapidez = 1, texto = "Persiguen al rival, aunque se pueden esquivar",
		ataque = { forma = "misil", alcance = 150, abierto = 50, dano = 15, recarga = 0.95, cuantos = 1, velocidad = 95 },
		especial = { nombre = "Enjambre", forma = "misil", alcance = 150, abierto = 180, dano = 10, cuantos = 6, velocidad = 85 },
		robot = { texto = "Salva extra de ocho misiles", dano = 0 },
	},
}

Armas.RecargaEspecial = { tanque = 9, zord = 8 }
Armas.RecargaRobot = 22
-- A zord's special reaches farther and hits harder.
Armas.Zord = { alcance = 1.4, dano = 1.5 }

Armas.PorId = {}
for numero, a in Armas.Lista do
	a.numero = numero
	-- An area reaches all around.
	if a.especial.abierto == nil then
		a.especial.abierto = 180
	end
	Armas.PorId[a.id] = a
end

return table.freeze(Armas)
