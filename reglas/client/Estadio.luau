-- The life of the stadium, all on the client: the crowd in the stands (the same on every
-- machine: one seeded generator), its jumping and the wave, signs, flags, searchlights,
-- confetti cannons, the team mascots, the announcers in their booth and the crew bots that
-- sit in every empty seat of the ships.
local Estadio = {}

local RS = game:GetService("ReplicatedStorage")
local Compartido = RS:WaitForChild("Shared")
local Cliente = script.Parent
local Config = require(Compartido:WaitForChild("Config"))
local Gradas = require(Compartido:WaitForChild("Gradas"))
local Piezas = require(Compartido:WaitForChild("Piezas"))
local Frases = require(Cliente:WaitForChild("Frases"))

local function opcional(carpeta, nombre)
	local m = carpeta:FindFirstChild(nombre)
	return m and require(m) or nil
end
local Sonido = opcional(Cliente, "Sonido")

local rgb = Color3.fromRGB
local vec = Vector3.new
local sin, cos, rad, abs, pi, floor = math.sin, math.cos, math.rad, math.abs, math.pi, math.floor

local ROPA = { rgb(240, 200, 60), rgb(80, 190, 90), rgb(235, 235, 240), rgb(150, 80, 200), rgb(60, 60, 70), rgb(240, 120, 170) }
local PIEL = { rgb(255, 220, 185), rgb(225, 170, 120), rgb(160, 105, 70), rgb(95, 65, 45), rgb(130, 210, 120), rgb(140, 160, 185) }
local TINTA = rgb(30, 30, 40)
local NEON = Enum.Material.Neon

local GRUPOS = { 9, 9, 5 } -- interleaved groups moved per frame, by detail level
local OLA_VELOCIDAD = 70 -- degrees per second
local OLA_ANCHO = 24
local OLA_CADA, OLA_PRIMERA = 40, 25
local CARTELES = 30
local POR_CANON = { 15, 45, 90 }

Estadio.gente = {} -- { base, ritmo, fase, angulo, bando, partes = { { pieza, relativo, brazo? } } }
local carteles = {} -- { pieza, base, fase }
local banderas = {} -- { pieza, base, fase }
local reflectores = {} -- { pieza, base, fase }
local canones = {} -- emitters
local mascotas = {} -- { partes = { { pieza, relativo } }, base, fase }
local locutores = {} -- likewise
local bots = {} -- seat → { partes, marco, visible }

local fiesta = { 0, 0 }
local olaInicio = -1e9
local proximaOla = 0
local hablaHasta = 0
local grupo = 0
local cuadro = 0 -- signs, mascots and typing hands move in turns: a share of them each frame
local bandera = 0
local nivelVisto = 3
local carpeta = nil

local function ahora()
	return os.clock()
end

local calidad = nil
local function nivel()
	if calidad == nil then
		calidad = opcional(Cliente, "Calidad") or false
	end
	local n = calidad and calidad.nivel
	return if n == 1 or n == 2 then n else 3
end

local function animo()
	return Sonido and Sonido.animo or 0
end

-- The engine can move the crowd itself.
local function motor()
	local av = VizuzurAV
	return if type(av) == "table" then av else nil
end

local function pieza(padre, forma, tam, marco, color, material)
	return Piezas.adorno(padre, {
		Shape = forma or Enum.PartType.Block,
		Size = tam,
		CFrame = marco,
		Color = color,
		Material = material or Enum.Material.SmoothPlastic,
	})
end

-- A figure of blocks: parts with their frames relative to `base`.
local function figura(padre, base, lista)
	local partes = {}
	for _, d in lista do
		local p = pieza(padre, d.forma, d.tam, base * d.rel, d.color, d.material)
		table.insert(partes, { p, d.rel, d.brazo })
	end
	return partes
end

local function moverFigura(partes, marco, extra)
	local ps, ms = {}, {}
	for i, e in partes do
		ps[i] = e[1]
		ms[i] = marco * (extra and extra(e, i) or e[2])
	end
	workspace:BulkMoveTo(ps, ms, Enum.BulkMoveMode.FireCFrameChanged)
end

---------------------------------------------------------------------------------------------
-- The crowd

local function persona(padre, azar, base, fila, equipo, nv)
	local s = azar:NextNumber(1.35, 1.7)
	local bando = 0
	local ropa = ROPA[azar:NextInteger(1, #ROPA)]
	if equipo and azar:NextNumber() < 0.7 then
		bando = equipo
		ropa = Config.Equipos[equipo].color
	end
	local piel = PIEL[azar:NextInteger(1, #PIEL)]
	local gorra = azar:NextNumber() < 0.35
	local gorraColor = ROPA[azar:NextInteger(1, #ROPA)]
	local lista = {
		{ tam = vec(1.3 * s, 1.7 * s, 0.8 * s), rel = CFrame.new(0, 0.85 * s, 0), color = ropa },
		{ forma = Enum.PartType.Ball, tam = vec(0.95 * s, 0.95 * s, 0.95 * s), rel = CFrame.new(0, 2.15 * s, 0), color = piel },
	}
	if fila < 2 and nv > 1 then
		table.insert(lista, { tam = vec(1.9 * s, 0.35 * s, 0.35 * s), rel = CFrame.new(0, 1.45 * s, -0.3 * s), color = piel, brazo = true })
		if gorra then
			table.insert(lista, { tam = vec(1 * s, 0.3 * s, 1.2 * s), rel = CFrame.new(0, 2.6 * s, -0.15 * s), color = gorraColor, gorra = true })
		end
	end
	local partes = figura(padre, base, lista)
	for i, d in lista do
		partes[i].gorra = d.gorra
	end
	return {
		base = base,
		ritmo = azar:NextNumber(5, 8),
		fase = azar:NextNumber(0, 2 * pi),
		bando = bando,
		partes = partes,
		fila = fila,
		alto = s,
	}
end

local function cartel(padre, p, texto)
	local color = if p.bando > 0 then Config.Equipos[p.bando].luz else rgb(255, 255, 255)
	local rel = CFrame.new(0, 3.9 * p.alto, -0.5)
	local tabla = pieza(padre, nil, vec(4.2, 2.2, 0.2), p.base * rel, color)
	local etiqueta = Piezas.letrero(tabla, Enum.NormalId.Front, texto, { Letra = "LuckiestGuy", Color = TINTA, Pixeles = 24 })
	etiqueta.Parent.MaxDistance = 330
	table.insert(carteles, { pieza = tabla, base = p.base * rel, fase = p.fase })
end

-- The list the engine takes, or nothing to do when the scripts move the crowd themselves.
local function entregar()
	local av = motor()
	if av then
		av.publico(Estadio.gente)
	end
end

local function construirGente(padre)
	local azar = Random.new(11)
	local nv = nivel()
	local probabilidad = if nv == 3 then 0.085 else 0.04
	local textos = Frases.carteles or {}
	for fila = 0, Gradas.Filas - 1 do
		local r = 484 + Gradas.Fondo * fila
		local ancho = Gradas.ancho(r) - 4
		for i = 0, Gradas.Lados - 1 do
			if Gradas.pasillo(i) then
				continue
			end
			local marco, alto = Gradas.tramo(i, fila)
			local angulo = (i + 0.5) * 360 / Gradas.Lados
			local c = cos(rad(angulo))
			local equipo = if abs(c) > 0.45 then (if c > 0 then 1 else 2) else nil
			local cuantos = if fila < 2 then 4 else (if nv == 1 then 1 else 2)
			for k = 1, cuantos do
				local x = -ancho / 2 + (k - 0.5) * ancho / cuantos + azar:NextNumber(-0.5, 0.5)
				local z = azar:NextNumber(-2.5, 1.5)
				local base = CFrame.new(0, alto, 0) * marco * CFrame.new(x, 0, z)
				local p = persona(padre, azar, base, fila, equipo, nv)
				p.angulo = angulo
				table.insert(Estadio.gente, p)
				local conCartel = azar:NextNumber() < probabilidad
				if fila <= 3 and conCartel and #carteles < CARTELES and #textos > 0 then
					cartel(padre, p, textos[#carteles % #textos + 1])
				end
			end
		end
	end
	entregar()
end

-- A detail drop: at level 1 every second person goes; everyone left loses arms and caps.
local function bajarDetalle(nv)
	local quedan = {}
	for i, p in Estadio.gente do
		if nv == 1 and i % 2 == 0 then
			for _, e in p.partes do
				e[1]:Destroy()
			end
		else
			local partes = {}
			for _, e in p.partes do
				if e[3] or e.gorra then
					e[1]:Destroy()
				else
					table.insert(partes, e)
				end
			end
			p.partes = partes
			table.insert(quedan, p)
		end
	end
	Estadio.gente = quedan
	entregar()
end

-- The crowd's motion when the scripts do it: one interleaved group per frame, nobody behind
-- the camera, everything in one batch.
local function moverGente(t, nv)
	if nv == 1 then
		return
	end
	local n = GRUPOS[nv]
	grupo = (grupo + 1) % n
	local camara = workspace.CurrentCamera
	local cf = camara and camara.CFrame
	local ojo, mira = cf and cf.Position, cf and cf.LookVector
	local a = animo()
	local ps, ms = {}, {}
	local gente = Estadio.gente
	for i = grupo + 1, #gente, n do
		local p = gente[i]
		local base = p.base
		if ojo and mira:Dot(base.Position - ojo) < 0 then
			continue
		end
		local fuerza = 0.25 + 1.3 * a
		if p.bando > 0 and t < fiesta[p.bando] then
			fuerza = 2.6
		end
		local h = abs(sin(t * p.ritmo + p.fase)) * fuerza
		local arriba = fuerza > 1.2
		local d = (t - olaInicio) * OLA_VELOCIDAD - p.angulo
		if d > 0 and d < OLA_ANCHO then
			h += sin(d / OLA_ANCHO * pi) * 4
			arriba = true
		end
		local cuerpo = base * CFrame.new(0, h, 0) * CFrame.Angles(0, sin(t * 1.3 + p.fase) * 0.2, 0)
		for _, e in p.partes do
			table.insert(ps, e[1])
			if e[3] and arriba then
				table.insert(ms, cuerpo * CFrame.new(0, e[2].Position.Y + 4.4, 0))
			else
				table.insert(ms, cuerpo * e[2])
			end
		end
	end
	workspace:BulkMoveTo(ps, ms, Enum.BulkMoveMode.FireCFrameChanged)
end

---------------------------------------------------------------------------------------------
-- Decorations

local function construirBanderas(padre)
	for k = 0, 11 do
		local a = rad(15 + k * 30)
		local base = CFrame.new(sin(a) * 574, 66, cos(a) * 574) * CFrame.Angles(0, a, 0)
		local equipo = if cos(a) > 0 then Config.Equipos[1] else Config.Equipos[2]
		Piezas.cilindro(padre, base, 0, 8, 0, 0.6, 16, rgb(200, 200, 210), Enum.Material.Metal)
		local tela = pieza(padre, nil, vec(7, 4, 0.3), base * CFrame.new(3.8, 14, 0), equipo.color)
		table.insert(banderas, { pieza = tela, base = base * CFrame.new(0.3, 14, 0), fase = k })
	end
end

local TORRES = { 62, 118, 152, 242, 298, 332 }

local function construirReflectores(padre)
	for k, g in TORRES do
		local a = rad(g)
		local base = CFrame.new(sin(a) * 586, 150, cos(a) * 586) * CFrame.Angles(0, a, 0)
		local haz = Piezas.adorno(padre, {
			Size = vec(6, 6, 420),
			CFrame = base,
			Color = Config.Equipos[k % 2 + 1].luz,
			Material = NEON,
			Transparency = 0.93,
		})
		table.insert(reflectores, { pieza = haz, base = base, fase = k * 1.7 })
	end
end

local function construirCanones(padre)
	for k = 0, 5 do
		local a = rad(30 + k * 60)
		local base = CFrame.new(sin(a) * 452, 0, cos(a) * 452) * CFrame.Angles(0, a, 0)
		Piezas.cilindro(padre, base, 0, 1.5, 0, 5, 3, rgb(50, 52, 60), Enum.Material.Metal)
		local boca = pieza(padre, Enum.PartType.Cylinder, vec(4, 3, 3), base * CFrame.new(0, 4, 0) * CFrame.Angles(0, 0, pi / 2), rgb(90, 95, 110), Enum.Material.Metal)
		local e = Instance.new("ParticleEmitter")
		e.Enabled = false
		e.Lifetime = NumberRange.new(4, 7)
		e.Speed = NumberRange.new(50, 95)
		e.SpreadAngle = Vector2.new(35, 35)
		e.Acceleration = vec(0, -18, 0)
		e.Drag = 0.9
		e.Size = NumberSequence.new(1.8)
		e.RotSpeed = NumberRange.new(-200, 200)
		e.Parent = boca
		table.insert(canones, e)
	end
end

local function mascota(padre, base, equipo)
	local s = 2.6
	local lista = {
		{ tam = vec(2 * s, 2.2 * s, 1.5 * s), rel = CFrame.new(0, 2.6 * s, 0), color = equipo.color },
		{ forma = Enum.PartType.Ball, tam = vec(1.8 * s, 1.8 * s, 1.8 * s), rel = CFrame.new(0, 4.6 * s, 0), color = equipo.luz },
		{ forma = Enum.PartType.Ball, tam = vec(0.7 * s, 0.7 * s, 0.7 * s), rel = CFrame.new(-0.7 * s, 5.6 * s, 0), color = equipo.color },
		{ forma = Enum.PartType.Ball, tam = vec(0.7 * s, 0.7 * s, 0.7 * s), rel = CFrame.new(0.7 * s, 5.6 * s, 0), color = equipo.color },
		{ tam = vec(0.6 * s, 2 * s, 0.6 * s), rel = CFrame.new(-1.3 * s, 2.8 * s, 0), color = equipo.luz, brazo = -1 },
		{ tam = vec(0.6 * s, 2 * s, 0.6 * s), rel = CFrame.new(1.3 * s, 2.8 * s, 0), color = equipo.luz, brazo = 1 },
		{ tam = vec(0.7 * s, 1.5 * s, 0.7 * s), rel = CFrame.new(-0.5 * s, 0.75 * s, 0), color = equipo.oscuro },
		{ tam = vec(0.7 * s, 1.5 * s, 0.7 * s), rel = CFrame.new(0.5 * s, 0.75 * s, 0), color = equipo.oscuro },
		{ tam = vec(0.4 * s, 0.3 * s, 0.2 * s), rel = CFrame.new(0, 4.4 * s, -0.9 * s), color = TINTA },
	}
	return figura(padre, base, lista), lista
end

local function construirMascotas(padre)
	for b, equipo in Config.Equipos do
		local lado = equipo.lado
		local pie = CFrame.new(34, 0, lado * 446) * CFrame.Angles(0, if lado > 0 then 0 else pi, 0)
		Piezas.cilindro(padre, pie, 0, 1.5, 0, 16, 3, equipo.oscuro, Enum.Material.Metal)
		Piezas.cilindro(padre, pie, 0, 3.1, 0, 16.6, 0.3, equipo.luz, NEON)
		local base = pie * CFrame.new(0, 3, 0)
		local partes = mascota(padre, base, equipo)
		table.insert(mascotas, { partes = partes, base = base, fase = b * 1.3 })
	end
end

local function locutor(padre, base, color)
	local s = 2.2
	return figura(padre, base, {
		{ tam = vec(1.4 * s, 1.6 * s, 0.8 * s), rel = CFrame.new(0, 0.8 * s, 0), color = color },
		{ forma = Enum.PartType.Ball, tam = vec(1 * s, 1 * s, 1 * s), rel = CFrame.new(0, 2.1 * s, 0), color = PIEL[2] },
		{ tam = vec(1.2 * s, 0.15 * s, 0.3 * s), rel = CFrame.new(0, 2.65 * s, 0), color = TINTA },
		{ tam = vec(0.25 * s, 0.5 * s, 0.5 * s), rel = CFrame.new(-0.55 * s, 2.1 * s, 0), color = TINTA },
		{ tam = vec(0.25 * s, 0.5 * s, 0.5 * s), rel = CFrame.new(0.55 * s, 2.1 * s, 0), color = TINTA },
		{ tam = vec(0.4 * s, 1.2 * s, 0.4 * s), rel = CFrame.new(0.95 * s, 1.1 * s, -0.2 * s), color = color, brazo = 1 },
	})
end

local function construirCabina(padre, arena)
	local marca = arena and arena:FindFirstChild("Cabina")
	if marca == nil then
		return
	end
	local centro = marca.CFrame.Position
	local mira = CFrame.lookAt(centro, vec(0, centro.Y, 0))
	for k, x in { -3, 3 } do
		local base = mira * CFrame.new(x, -2.5, 0)
		table.insert(locutores, { partes = locutor(padre, base, ROPA[k + 2]), base = base, fase = k * 2 })
	end
end

---------------------------------------------------------------------------------------------
-- Crew bots in the empty seats

local cuantosBots = 0

local function nuevoBot(padre, asiento)
	local marco = asiento.CFrame
	local partes = figura(padre, marco, {
		{ tam = vec(1.5, 1.8, 1), rel = CFrame.new(0, 1.2, 0.2), color = rgb(150, 160, 175), material = Enum.Material.Metal },
		{ tam = vec(1.2, 1, 1), rel = CFrame.new(0, 2.6, 0.1), color = rgb(200, 205, 215), material = Enum.Material.Metal },
		{ tam = vec(0.8, 0.25, 0.1), rel = CFrame.new(0, 2.7, -0.42), color = rgb(90, 230, 255), material = NEON },
		{ forma = Enum.PartType.Cylinder, tam = vec(0.9, 0.12, 0.12), rel = CFrame.new(0, 3.5, 0.1) * CFrame.Angles(0, 0, pi / 2), color = rgb(80, 80, 90) },
		{ forma = Enum.PartType.Ball, tam = vec(0.35, 0.35, 0.35), rel = CFrame.new(0, 4, 0.1), color = rgb(255, 80, 80), material = NEON },
		{ tam = vec(0.35, 0.35, 1.3), rel = CFrame.new(-0.6, 1.6, -0.6), color = rgb(120, 130, 145), brazo = -1 },
		{ tam = vec(0.35, 0.35, 1.3), rel = CFrame.new(0.6, 1.6, -0.6), color = rgb(120, 130, 145), brazo = 1 },
	})
	cuantosBots += 1
	return { partes = partes, marco = marco, visible = true, fase = cuantosBots }
end

local function mostrarBot(bot, si)
	if bot.visible == si then
		return
	end
	bot.visible = si
	for _, e in bot.partes do
		e[1].Transparency = if si then 0 else 1
	end
end

function Estadio.sentarBots(naves)
	naves = naves or workspace:FindFirstChild("Naves")
	if naves == nil or carpeta == nil then
		return
	end
	local lista = if type(naves.GetChildren) == "function" then naves:GetChildren() else naves
	for _, nave in lista do
		for _, asiento in nave:GetChildren() do
			if not asiento:IsA("Seat") then
				continue
			end
			local bot = bots[asiento]
			if bot == nil then
				bot = nuevoBot(carpeta, asiento)
				bots[asiento] = bot
			end
			local marco = asiento.CFrame
			if marco ~= bot.marco then
				bot.marco = marco
				moverFigura(bot.partes, marco)
			end
			mostrarBot(bot, asiento.Occupant == nil)
		end
	end
end

---------------------------------------------------------------------------------------------
-- Interfaces

function Estadio.construir(arena)
	if carpeta ~= nil then
		return
	end
	carpeta = Instance.new("Folder")
	carpeta.Name = "Estadio"
	construirGente(carpeta)
	construirBanderas(carpeta)
	construirReflectores(carpeta)
	construirCanones(carpeta)
	construirMascotas(carpeta)
	construirCabina(carpeta, arena or workspace:FindFirstChild("Arena"))
	carpeta.Parent = workspace
	nivelVisto = nivel()
	proximaOla = ahora() + OLA_PRIMERA
end

function Estadio.celebrar(b, segundos)
	if b == 1 or b == 2 then
		fiesta[b] = math.max(fiesta[b], ahora() + (segundos or 3))
	end
end

function Estadio.ola()
	olaInicio = ahora()
	proximaOla = olaInicio + OLA_CADA
end

function Estadio.hablar()
	hablaHasta = ahora() + 4
end

function Estadio.confeti(b)
	local colores
	local e = Config.Equipos[b]
	if e then
		colores = { e.luz, e.color, e.luz }
	else
		colores = { ROPA[1], ROPA[4], ROPA[2] }
	end
	local n = POR_CANON[nivel()]
	for _, emisor in canones do
		local hecho = 0
		for k, c in colores do
			local cuantos = floor(n * k / #colores) - hecho
			hecho += cuantos
			emisor.Color = ColorSequence.new(c)
			emisor:Emit(cuantos)
		end
	end
end

-- The state of the stadium now, as the engine receives it each frame.
function Estadio.estado()
	return ahora(), animo(), fiesta[1], fiesta[2], olaInicio, nivel()
end

local function ondear(t)
	if #banderas == 0 then
		return
	end
	bandera = bandera % #banderas + 1
	local f = banderas[bandera]
	f.pieza.CFrame = f.base * CFrame.Angles(0, sin(t * 3 + f.fase) * 0.35, sin(t * 5 + f.fase) * 0.08) * CFrame.new(3.5, 0, 0)
end

local function barrer(t)
	for _, r in reflectores do
		local giro = sin(t * 0.35 + r.fase) * 0.7
		local sube = rad(40) + sin(t * 0.5 + r.fase) * 0.25
		r.pieza.CFrame = r.base * CFrame.Angles(0, giro, 0) * CFrame.Angles(sube, 0, 0) * CFrame.new(0, 0, -210)
	end
end

local function bailar(t)
	local m = mascotas[cuadro % math.max(1, #mascotas) + 1]
	if m then
		local salto = abs(sin(t * 4 + m.fase)) * 2
		local cuerpo = m.base * CFrame.new(0, salto, 0) * CFrame.Angles(0, sin(t * 2 + m.fase) * 0.5, 0)
		moverFigura(m.partes, cuerpo, function(e)
			local brazo = e[3]
			if brazo then
				return e[2] * CFrame.new(0, 1.3, 0) * CFrame.Angles(0, 0, brazo * (2 + sin(t * 8 + m.fase) * 0.6)) * CFrame.new(0, -1.3, 0)
			end
			return e[2]
		end)
	end
end

local function gesticular(t)
	if t > hablaHasta + 0.5 then
		return
	end
	local activo = t < hablaHasta
	for _, l in locutores do
		local cuerpo = l.base
		if activo then
			cuerpo = cuerpo * CFrame.new(0, abs(sin(t * 6 + l.fase)) * 0.5, 0) * CFrame.Angles(sin(t * 3 + l.fase) * 0.1, 0, 0)
		end
		moverFigura(l.partes, cuerpo, function(e)
			if e[3] and activo then
				return e[2] * CFrame.new(0, 1, 0) * CFrame.Angles(-1.2 + sin(t * 7 + l.fase) * 0.6, 0, 0)
			end
			return e[2]
		end)
	end
end

-- Only the hands move while typing.
local function teclear(t)
	for _, bot in bots do
		if bot.visible and (bot.fase + cuadro) % 2 == 0 then
			for _, e in bot.partes do
				if e[3] then
					e[1].CFrame = bot.marco * e[2] * CFrame.new(0, abs(sin(t * 14 + e[3] * 1.3)) * 0.25, 0)
				end
			end
		end
	end
end

local function moverCarteles(t)
	for i = cuadro % 3 + 1, #carteles, 3 do
		local c = carteles[i]
		local f = c.fase
		c.pieza.CFrame = c.base * CFrame.new(0, abs(sin(t * 4 + f)) * 0.8, 0) * CFrame.Angles(0, 0, sin(t * 2 + f) * 0.15)
	end
end

function Estadio.actualizar()
	if carpeta == nil then
		return
	end
	local t = ahora()
	local nv = nivel()
	cuadro += 1
	if nv < nivelVisto then
		nivelVisto = nv
		bajarDetalle(nv)
	end
	if t >= proximaOla then
		Estadio.ola()
	end
	local av = motor()
	if av then
		av.publicoEstado(t, animo(), fiesta[1], fiesta[2], olaInicio, nv)
	else
		moverGente(t, nv)
	end
	if nv > 1 then
		moverCarteles(t)
		ondear(t)
		bailar(t)
		teclear(t)
	end
	barrer(t)
	gesticular(t)
end

return Estadio
