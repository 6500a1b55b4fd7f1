-- Vehicle bodies and their poses, built with the body builder: tanks, the eight animal zords,
-- ships and the scrap robot, plus the weapons the giant robot can carry.
local Compartido = script.Parent
local Config = require(Compartido:WaitForChild("Config"))
local Armas = require(Compartido:WaitForChild("Armas"))
local Cuerpo = require(Compartido:WaitForChild("Cuerpo"))

local Vehiculos = {}

-- Slow machines: details under this volume are dropped from the bodies.
local DETALLE = 7
Vehiculos.ligero = false
local hechos = setmetatable({}, { __mode = "k" }) -- body → its piece list, to lighten later

local rad, sin, abs = math.rad, math.sin, math.abs
local V = Vector3.new
local NEON = Enum.Material.Neon
local METAL = Enum.Material.Metal
local rgb = Color3.fromRGB
local OSCURO = rgb(50, 52, 60)
local ROJO = rgb(200, 40, 40)
local ORO = rgb(255, 200, 60)

-- Where the giant robot carries arsenal weapons, and at what size.
Vehiculos.Sitios = {
	AntebrazoD = { pos = V(8, -5, -2), tamano = 1.5 },
	AntebrazoI = { pos = V(-8, -5, -2), tamano = 1.5 },
	BrazoD = { pos = V(6, 11, 0), tamano = 1.9 },
	BrazoI = { pos = V(-6, 11, 0), tamano = 1.9 },
}

-- Tank mounts and running gear by weapon.
local MONTAJE = {
	sierra = { pos = V(0, 6.4, -10), ruedas = "cuatro" },
	picos = { pos = V(0, 6.4, 0), ruedas = "grandes" },
	laser = { pos = V(0, 10.6, 0), ruedas = "orugas" },
	fuego = { pos = V(0, 10, 0), ruedas = "orugas" },
	martillo = { pos = V(0, 10.5, 2.5), ruedas = "cuatro" },
	volteador = { pos = V(0, 2.4, -6), ruedas = "dos" },
	tesla = { pos = V(0, 11, 0), ruedas = "dos" },
	misiles = { pos = V(0, 10.4, 0), ruedas = "cuatro" },
}

local LOMO = {
	Capitan = 22, Piloto = 26, Combate = 22, Misiles = 27, Escudos = 33, Ingenieria = 21, Sensores = 22, Reparacion = 25,
}

local function huesos(lista)
	local h = {}
	for _, x in lista do
		table.insert(h, { nombre = x[1], padre = x[2], junta = x[3] })
	end
	return h
end

local function esAve(rol)
	return rol == "Ingenieria" or rol == "Sensores"
end

-- Draws weapon `arma` on bone `hueso` at `pos`, scaled by `k`.
local function dibujarArma(c, hueso, arma, pos, k)
	local a = Armas.PorId[arma]
	if a == nil then
		return
	end
	local tono = a.tono
	local function p(x, y, z)
		return pos + V(x, y, z) * k
	end
	if arma == "sierra" then
		c:rueda(hueso, 9 * k, 0.8 * k, p(0, 0, 0), nil, tono, METAL)
		for i = 0, 7 do
			local ang = i * math.pi / 4
			c:caja(hueso, V(0.6, 1.2, 1.2) * k, p(0, math.cos(ang) * 4.8, math.sin(ang) * 4.8), V(math.deg(ang), 0, 0), tono, METAL)
		end
	elseif arma == "picos" then
		for i = 0, 5 do
			local ang = i * math.pi / 3
			c:pincho(hueso, 4 * k, 1.2 * k, p(math.sin(ang) * 3, 0, math.cos(ang) * 3), V(0, math.deg(ang) + 180, 0), tono, METAL)
		end
	elseif arma == "laser" then
		c:rueda(hueso, 1.6 * k, 9 * k, p(0, 0, -3), Cuerpo.FRENTE, tono, METAL)
		for i = 1, 3 do
			c:rueda(hueso, 2.2 * k, 0.5 * k, p(0, 0, -i * 2.2), Cuerpo.FRENTE, tono, NEON)
		end
	elseif arma == "fuego" then
		c:rueda(hueso, 2.4 * k, 4 * k, p(-1.4, 0, 1), Cuerpo.VERTICAL, tono, METAL)
		c:rueda(hueso, 2.4 * k, 4 * k, p(1.4, 0, 1), Cuerpo.VERTICAL, tono, METAL)
		c:rueda(hueso, 1 * k, 4 * k, p(0, 0.6, -2.5), Cuerpo.FRENTE, OSCURO, METAL)
	elseif arma == "martillo" then
		c:caja(hueso, V(0.8, 0.8, 7) * k, p(0, 0, -3), nil, OSCURO, METAL)
		c:caja(hueso, V(4, 2.6, 2.6) * k, p(0, 0, -6.5), nil, tono, METAL)
	elseif arma == "volteador" then
		c:cuna(hueso, V(8, 1.6, 5) * k, p(0, 0, -2), V(0, 180, 0), tono, METAL)
	elseif arma == "tesla" then
		c:rueda(hueso, 1.8 * k, 4 * k, p(0, 2, 0), Cuerpo.VERTICAL, OSCURO, METAL)
		c:bola(hueso, 2.6 * k, p(0, 4.6, 0), tono, NEON)
	elseif arma == "misiles" then
		c:caja(hueso, V(2.2, 2.2, 4) * k, p(-1.6, 0, 0), nil, tono, METAL)
		c:caja(hueso, V(2.2, 2.2, 4) * k, p(1.6, 0, 0), nil, tono, METAL)
	end
end

local function tanque(equipo, base, arma)
	local m = MONTAJE[arma] or MONTAJE.sierra
	local c = Cuerpo.nuevo("tanque", huesos({
		{ "Cuerpo", "Raiz", V(0, 6, 0) },
		{ "RuedaI", "Cuerpo", V(-5.6, 5.5, 0) },
		{ "RuedaD", "Cuerpo", V(5.6, 5.5, 0) },
		{ "RuedaTI", "Cuerpo", V(-6, 3.6, 5) },
		{ "RuedaTD", "Cuerpo", V(6, 3.6, 5) },
		{ "Arma", "Cuerpo", m.pos },
	}), 6, base)
	-- Round hull with a dome in the team colour.
	c:rueda("Cuerpo", 12, 4, V(0, 0, 0), Cuerpo.VERTICAL, equipo.color)
	c:bola("Cuerpo", 6, V(0, 2.4, 1), equipo.luz, NEON)
	if m.ruedas == "orugas" then
		c:caja("RuedaI", V(2, 3, 12), V(0, 0, 2), nil, OSCURO)
		c:caja("RuedaD", V(2, 3, 12), V(0, 0, 2), nil, OSCURO)
	elseif m.ruedas == "grandes" then
		c:rueda("RuedaI", 8, 1.6, V(0, 0, 0), nil, OSCURO)
		c:rueda("RuedaD", 8, 1.6, V(0, 0, 0), nil, OSCURO)
	else
		c:rueda("RuedaI", 5, 1.4, V(0, 0, 0), nil, OSCURO)
		c:rueda("RuedaD", 5, 1.4, V(0, 0, 0), nil, OSCURO)
		if m.ruedas == "cuatro" then
			c:rueda("RuedaTI", 4, 1.2, V(0, 0, 0), nil, OSCURO)
			c:rueda("RuedaTD", 4, 1.2, V(0, 0, 0), nil, OSCURO)
		end
	end
	dibujarArma(c, "Arma", arma, V(0, 0, 0), 1)
	return c, 6
end

-- Signature pieces of each animal on a four-legged body.
local function rasgos(c, rol, equipo, tono)
	if rol == "Capitan" then
		c:huevo("Cabeza", V(9, 8, 4), V(0, 0, 2), nil, rgb(255, 120, 30), NEON) -- mane of flames
	elseif rol == "Piloto" then
		c:pincho("Cabeza", 6, 1.4, V(-4, 2, -1), V(0, 60, 0), rgb(240, 230, 210))
		c:pincho("Cabeza", 6, 1.4, V(4, 2, -1), V(0, -60, 0), rgb(240, 230, 210))
	elseif rol == "Combate" then
		c:cuna("Cabeza", V(2, 3, 2), V(-1.6, 3, 0), nil, tono)
		c:cuna("Cabeza", V(2, 3, 2), V(1.6, 3, 0), nil, tono)
		c:caja("Cabeza", V(3, 2.6, 5), V(0, -0.6, -4), nil, tono)
	elseif rol == "Misiles" then
		c:pincho("Cabeza", 7, 2.4, V(0, 1, -4), V(-30, 0, 0), rgb(230, 225, 210))
		c:caja("Cuerpo", V(14, 2, 8), V(0, 6, 0), nil, OSCURO, METAL)
	elseif rol == "Escudos" then
		c:huevo("Cuerpo", V(18, 12, 24), V(0, 5, 0), nil, equipo.color)
	elseif rol == "Reparacion" then
		c:rueda("Cabeza", 2, 8, V(0, -4, -3), Cuerpo.VERTICAL, tono)
		c:caja("Cabeza", V(1, 7, 6), V(-5, 0, 0), nil, tono)
		c:caja("Cabeza", V(1, 7, 6), V(5, 0, 0), nil, tono)
	end
end

local function zord(equipo, rol, base, arma)
	local rolDatos = Config.RolPorId[rol] or Config.Roles[1]
	local tono = rolDatos.tono
	local ave = esAve(rolDatos.id)
	local lomo = LOMO[rolDatos.id] or 22
	local lista = if ave
		then {
			{ "Cuerpo", "Raiz", V(0, 15, 0) },
			{ "Cabeza", "Cuerpo", V(0, 21, -9) },
			{ "Cola", "Cuerpo", V(0, 16, 10) },
			{ "AlaI", "Cuerpo", V(-5, 18, 0) },
			{ "AlaD", "Cuerpo", V(5, 18, 0) },
			{ "Arma", "Cuerpo", V(0, lomo, 2) },
		}
		else {
			{ "Cuerpo", "Raiz", V(0, 15, 0) },
			{ "Cabeza", "Cuerpo", V(0, 20, -12) },
			{ "Cola", "Cuerpo", V(0, 18, 13) },
			{ "PataDI", "Cuerpo", V(-6, 14, -9) },
			{ "PataDD", "Cuerpo", V(6, 14, -9) },
			{ "PataTI", "Cuerpo", V(-6, 14, 9) },
			{ "PataTD", "Cuerpo", V(6, 14, 9) },
			{ "Arma", "Cuerpo", V(0, lomo, 2) },
		}
	local c = Cuerpo.nuevo("zord", huesos(lista), 15, base)
	if ave then
		c:huevo("Cuerpo", V(7, 7, 16), V(0, 3, 0), nil, tono)
		c:bola("Cabeza", 5, V(0, 0, 0), tono)
		c:punta("Cabeza", 2, 1.4, 3, V(0, -0.5, -3), V(90, 0, 0), ORO)
		local ancho = if rolDatos.id == "Ingenieria" then 18 else 14
		c:cuna("AlaI", V(ancho, 1, 9), V(-ancho / 2, 0, 0), V(0, 90, 0), equipo.color)
		c:cuna("AlaD", V(ancho, 1, 9), V(ancho / 2, 0, 0), V(0, -90, 0), equipo.color)
		c:cuna("Cola", V(6, 1, 6), V(0, 0, 3), V(0, 180, 0), tono)
		if rolDatos.id == "Sensores" then
			c:cuna("Cabeza", V(2.4, 5, 2), V(-1.8, 3.6, 0), nil, tono)
			c:cuna("Cabeza", V(2.4, 5, 2), V(1.8, 3.6, 0), nil, tono)
		end
	else
		c:huevo("Cuerpo", V(14, 11, 24), V(0, 3, 0), nil, tono)
		c:caja("Cuerpo", V(12, 2, 18), V(0, 8.6, 0), nil, equipo.color)
		c:huevo("Cabeza", V(8, 7, 9), V(0, 0, -1), nil, tono)
		c:bola("Cabeza", 1.4, V(-2, 1.4, -5), equipo.luz, NEON)
		c:bola("Cabeza", 1.4, V(2, 1.4, -5), equipo.luz, NEON)
		c:caja("Cola", V(1.6, 1.6, 8), V(0, 0, 4), V(-20, 0, 0), tono)
		for _, pata in { "PataDI", "PataDD", "PataTI", "PataTD" } do
			c:caja(pata, V(3.6, 14, 3.6), V(0, -7, 0), nil, tono)
			c:caja(pata, V(4.2, 1.6, 5), V(0, -13.4, -0.6), nil, OSCURO)
		end
		rasgos(c, rolDatos.id, equipo, tono)
	end
	dibujarArma(c, "Arma", arma, V(0, 0, 0), if arma == "picos" then 1.2 else 1.5)
	return c, 15, ave
end

local function caza(equipo, base)
	local c = Cuerpo.nuevo("caza", huesos({ { "Cuerpo", "Raiz", V(0, 5, 0) } }), 5, base)
	c:huevo("Cuerpo", V(4, 3, 14), V(0, 0, 0), nil, equipo.color)
	c:bola("Cuerpo", 2.6, V(0, 1.2, -2.5), equipo.luz, Enum.Material.Glass)
	c:pincho("Cuerpo", 5, 1, V(0, 0, -9), nil, OSCURO, METAL)
	c:cuna("Cuerpo", V(8, 0.6, 6), V(-5, 0, 2), V(0, 90, 0), equipo.color)
	c:cuna("Cuerpo", V(8, 0.6, 6), V(5, 0, 2), V(0, -90, 0), equipo.color)
	c:bola("Cuerpo", 1.6, V(0, 0, 7.4), equipo.luz, NEON)
	local barril = c:rueda("Cuerpo", 3, 4, V(0, -2.4, 0), Cuerpo.FRENTE, ROJO)
	barril.Name = "Barril"
	barril.Transparency = 1
	return c, 5
end

local function chatarrero(equipo, base)
	local c = Cuerpo.nuevo("chatarrero", huesos({
		{ "Cuerpo", "Raiz", V(0, 5, 0) },
		{ "OrugaI", "Cuerpo", V(-4.6, 2.4, 0) },
		{ "OrugaD", "Cuerpo", V(4.6, 2.4, 0) },
		{ "Cabeza", "Cuerpo", V(0, 10.4, -1) },
		{ "BrazoI", "Cuerpo", V(-4, 5.6, -3.6) },
		{ "BrazoD", "Cuerpo", V(4, 5.6, -3.6) },
	}), 5, base)
	c:caja("Cuerpo", V(7, 6, 8), V(0, 1, 0), nil, rgb(140, 130, 110), METAL)
	c:caja("OrugaI", V(2.2, 3, 9), V(0, 0, 0), nil, OSCURO)
	c:caja("OrugaD", V(2.2, 3, 9), V(0, 0, 0), nil, OSCURO)
	c:bola("Cabeza", 4.4, V(0, 0, 0), equipo.color)
	c:caja("Cabeza", V(3.6, 1, 0.6), V(0, 0.4, -2), nil, equipo.luz, NEON)
	for _, lado in { "BrazoI", "BrazoD" } do
		c:caja(lado, V(1.2, 1.2, 4), V(0, 0, -2), nil, OSCURO, METAL)
		c:cuna(lado, V(1.6, 1.2, 1.6), V(0, 0, -4.6), nil, ORO, METAL)
	end
	for i = 1, 8 do
		local fila = math.floor((i - 1) / 2)
		local cubo = c:caja("Cuerpo", V(1.8, 1.8, 1.8), V(if i % 2 == 1 then -1.1 else 1.1, 5 + fila * 1.9, 3), nil,
			rgb(150, 140, 120), METAL)
		cubo.Name = "Cubo" .. i
		cubo.Transparency = 1
	end
	return c, 5
end

-- A vehicle body at `base` (the ground frame under it). `rol` is the role id of the animal.
function Vehiculos.construir(tipo, equipo, rol, base, arma)
	base = base or CFrame.identity
	local c, altura, ave
	if tipo == "tanque" then
		c, altura = tanque(equipo, base, arma)
	elseif tipo == "zord" then
		c, altura, ave = zord(equipo, rol, base, arma)
	elseif tipo == "caza" then
		c, altura = caza(equipo, base)
	else
		c, altura = chatarrero(equipo, base)
	end
	if Vehiculos.ligero then
		Cuerpo.aligerar(c.piezas, DETALLE)
	end
	hechos[c.modelo] = c.piezas
	return {
		modelo = c.modelo,
		raiz = c.raiz,
		motores = c.motores,
		reposo = c.reposo,
		piezas = c.piezas,
		altura = altura,
		tipo = tipo,
		ave = ave == true,
		arma = arma,
	}
end

-- The detail level's listener: at the low level new bodies are built light and the bodies
-- already built lose their small details now.
function Vehiculos.alCalidad(nivel)
	if nivel ~= 1 or Vehiculos.ligero then
		return
	end
	Vehiculos.ligero = true
	for modelo, piezas in hechos do
		if modelo.Parent ~= nil then
			Cuerpo.aligerar(piezas, DETALLE)
		else
			hechos[modelo] = nil
		end
	end
end

-- Mounts an arsenal weapon on the giant robot's bone at one of the Sitios.
function Vehiculos.montar(c, sitio, arma, equipo)
	local s = Vehiculos.Sitios[sitio]
	if s == nil or Armas.PorId[arma] == nil then
		return nil
	end
	-- Each site is named after the bone it sits on.
	local hueso = sitio
	if c.huesos[hueso] == nil then
		return nil
	end
	local antes = #c.piezas
	dibujarArma(c, hueso, arma, s.pos, s.tamano)
	local nuevas = {}
	for i = antes + 1, #c.piezas do
		table.insert(nuevas, c.piezas[i])
	end
	return nuevas
end

local function poner(v, hueso, giro, desplazo)
	local m = v.motores[hueso]
	if m then
		m.C0 = v.reposo[hueso] * CFrame.new(desplazo or Vector3.zero) * giro
	end
end

local function A(x, y, z)
	return CFrame.Angles(rad(x or 0), rad(y or 0), rad(z or 0))
end

-- Poses the body for the animation state `e` { t, distancia, paso (gait 0-1), gesto (0-1),
-- banco, combo, guardia }. Returns how far the root lifts.
function Vehiculos.animar(v, e)
	local t, dist, paso, gesto = e.t or 0, e.distancia or 0, e.paso or 0, e.gesto or 0
	local sube = 0
	if v.tipo == "tanque" then
		local rueda = A(-math.deg(dist / 5.5), 0, 0)
		for _, h in { "RuedaI", "RuedaD", "RuedaTI", "RuedaTD" } do
			poner(v, h, rueda)
		end
		poner(v, "Cuerpo", A(-4 * paso + 5 * gesto, 0, 0))
	elseif v.tipo == "caza" then
		sube = 0.6 * sin(2.2 * t)
		poner(v, "Cuerpo", A(0, 0, -48 * (e.banco or 0)))
	elseif v.tipo == "chatarrero" then
		local brazo = A(-50 * gesto + 6 * sin(3 * t), 0, 0)
		poner(v, "BrazoI", brazo)
		poner(v, "BrazoD", brazo)
		poner(v, "Cabeza", A(6 * sin(1.3 * t), 12 * sin(0.7 * t), 0))
		poner(v, "Cuerpo", A(-3 * paso, 0, 0))
		sube = abs(sin(dist / 2)) * 0.3
	elseif v.ave then
		local aleteo = 20 * sin(t * (3 + 5 * paso)) + 30 * gesto
		poner(v, "AlaI", A(0, 0, aleteo))
		poner(v, "AlaD", A(0, 0, -aleteo))
		sube = 5 + 1.2 * sin(2 * t) - 4 * gesto
		poner(v, "Cuerpo", A(-8 * paso - 18 * gesto, 0, 0))
	else
		local fase = dist / 7
		local pierna = 30 * paso * sin(fase)
		local golpeA, golpeB = 55 * gesto, 20 * gesto
		if e.combo == 2 then
			golpeA, golpeB = golpeB, golpeA
		end
		poner(v, "PataDI", A(pierna + golpeA, 0, 0))
		poner(v, "PataTD", A(pierna, 0, 0))
		poner(v, "PataDD", A(-pierna + golpeB, 0, 0))
		poner(v, "PataTI", A(-pierna, 0, 0))
		poner(v, "Cabeza", A(-24 * gesto, 0, 0))
		poner(v, "Cola", A(0, 14 * sin(3 * t), 0))
		sube = abs(sin(fase)) * paso * 0.8
		local cuerpo = A(14 * gesto, if e.combo == 3 then 360 * gesto else 0, 0)
		if (e.guardia or 0) > 0 then
			poner(v, "Cuerpo", A(-12, 0, 0) * cuerpo, Vector3.new(0, -3, 0))
		else
			poner(v, "Cuerpo", cuerpo)
		end
	end
	-- Weapon bone.
	local arma = v.arma
	if arma == "sierra" then
		-- Integrated, so that a change of speed never makes the disc jump.
		local antes = e.tSierra or t
		e.sierra = ((e.sierra or 0) + (12 + 20 * gesto) * math.max(0, t - antes)) % (2 * math.pi)
		e.tSierra = t
		poner(v, "Arma", A(-math.deg(e.sierra), 0, 0))
	elseif arma == "martillo" then
		poner(v, "Arma", A(18 - 118 * gesto, 0, 0))
	elseif arma == "volteador" then
		poner(v, "Arma", A(75 * gesto, 0, 0))
	elseif arma == "tesla" then
		poner(v, "Arma", A(0, math.deg(3 * t) % 360, 0))
	elseif arma == "picos" then
		poner(v, "Arma", CFrame.identity, Vector3.new(0, 0, -5 * gesto))
	elseif arma == "laser" then
		poner(v, "Arma", CFrame.identity, Vector3.new(0, 0, 2.4 * gesto))
	end
	return sube
end

return Vehiculos
