-- Show for every server event: flashes, beams, rings, lightning, explosions and flying
-- missiles, made of glowing pieces taken from a pool, plus the screen shake the camera reads.
local Efectos = {}

local RS = game:GetService("ReplicatedStorage")
local Compartido = RS:WaitForChild("Shared")
local Cliente = script.Parent
local Config = require(Compartido:WaitForChild("Config"))

local function opcional(carpeta, nombre)
	local m = carpeta:FindFirstChild(nombre)
	return m and require(m) or nil
end
local Armas = opcional(Compartido, "Armas")
local Zevozuv = opcional(Compartido, "Zevozuv")
local Sonido = opcional(Cliente, "Sonido")
local Animador = opcional(Cliente, "Animador")

local function llamar(m, f, ...)
	if m ~= nil and type(m[f]) == "function" then
		return m[f](...)
	end
	return nil
end

local partida = RS:WaitForChild("Partida")

local rgb = Color3.fromRGB
local vec = Vector3.new
local sin, cos, pi, clamp, max, min = math.sin, math.cos, math.pi, math.clamp, math.max, math.min
local CALIDO = rgb(255, 170, 60)
local BLANCO = rgb(255, 255, 255)
local VERDE = rgb(90, 255, 120)
local AMARILLO = rgb(255, 225, 70)
local DORADO = rgb(255, 205, 70)
local GRIS = rgb(150, 150, 160)
local ROJO = rgb(255, 60, 60)
local CELESTE = rgb(140, 210, 255)
local FLAMA = rgb(255, 110, 30)

-- Live effects per detail level; decorative ones only below `ADORNO` of that.
Efectos.Tope = { 26, 55, 90 }
local ADORNO = 0.6
local VIDA_MISIL = 6

Efectos.temblor = 0

local azar = Random.new()

local carpeta = workspace:FindFirstChild("Efectos")
if carpeta == nil then
	carpeta = Instance.new("Folder")
	carpeta.Name = "Efectos"
	carpeta.Parent = workspace
end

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

local function punto(x)
	if type(x) == "vector" then
		return x
	elseif type(x) == "table" and type(x.Position) == "vector" then
		return x.Position
	end
	return nil
end

local function tocar(nombre, donde, fuerza)
	llamar(Sonido, "tocar", nombre, donde, fuerza)
end

---------------------------------------------------------------------------------------------
-- The pool: pieces by shape, hidden when free and never destroyed.

local FORMAS = { bola = Enum.PartType.Ball, bloque = Enum.PartType.Block, cilindro = Enum.PartType.Cylinder }
local libres = { bola = {}, bloque = {}, cilindro = {} }
local creadas = 0

local function tomar(forma)
	local lista = libres[forma]
	local n = #lista
	if n > 0 then
		local p = lista[n]
		lista[n] = nil
		return p
	end
	local p = Instance.new("Part")
	p.Name = "Efecto"
	p.Shape = FORMAS[forma]
	p.Material = Enum.Material.Neon
	p.Anchored = true
	p.CanCollide = false
	p.CanTouch = false
	p.CanQuery = false
	p.CastShadow = false
	p.Transparency = 1
	p.Parent = carpeta
	creadas += 1
	return p
end

local function devolver(forma, p)
	p.Transparency = 1
	table.insert(libres[forma], p)
end

-- Pieces made so far, for the tests and the measurements.
function Efectos.piezas()
	return creadas
end

---------------------------------------------------------------------------------------------
-- Live effects

local vivos = {} -- { pieza, forma, t, dura, adorno, mover(e, k) }

local function terminar(i)
	local e = vivos[i]
	table.remove(vivos, i)
	devolver(e.forma, e.pieza)
	if e.alTerminar then
		e.alTerminar()
	end
end

-- A new effect, or nil when there is no room: decorative ones stop at 60 % of the cap, and a
-- full list drops its oldest decorative effect for a new one that matters.
local function nuevo(forma, dura, adorno, color)
	local tope = Efectos.Tope[nivel()]
	local n = #vivos
	if adorno and n >= tope * ADORNO then
		return nil
	end
	if n >= tope then
		local viejo = nil
		for i, e in vivos do
			if e.adorno then
				viejo = i
				break
			end
		end
		if viejo == nil then
			return nil
		end
		local e = vivos[viejo]
		e.alTerminar = nil
		terminar(viejo)
	end
	local e = { pieza = tomar(forma), forma = forma, t = 0, dura = max(dura, 0.01), adorno = adorno == true }
	e.pieza.Color = color or BLANCO
	table.insert(vivos, e)
	return e
end

local function moverDestello(e, k)
	local tam = max(0.05, e.tam * (1 - (1 - k) ^ 3))
	local p = e.p
	if e.vel then
		p += e.vel * (e.t * (1 - 0.4 * k))
	end
	local pieza = e.pieza
	pieza.Size = vec(tam, tam, tam)
	pieza.CFrame = CFrame.new(p)
	pieza.Transparency = k * k
end

function Efectos.destello(donde, tam, color, segundos, vel, adorno)
	local p = punto(donde)
	if p == nil then
		return nil
	end
	local e = nuevo("bola", segundos or 0.45, adorno, color)
	if e == nil then
		return nil
	end
	e.p, e.tam, e.vel, e.mover = p, tam or 6, vel, moverDestello
	moverDestello(e, 0)
	return e
end

local function moverLinea(e, k)
	local ancho = max(0.05, e.ancho * (1 - k))
	local pieza = e.pieza
	pieza.Size = vec(ancho, ancho, e.largo)
	pieza.CFrame = e.marco
	pieza.Transparency = 0.6 * k
end

function Efectos.linea(a, b, ancho, color, segundos, adorno)
	a, b = punto(a), punto(b)
	if a == nil or b == nil then
		return nil
	end
	local largo = (b - a).Magnitude
	if largo < 0.5 then
		return nil
	end
	local e = nuevo("bloque", segundos or 0.25, adorno, color)
	if e == nil then
		return nil
	end
	e.marco = CFrame.lookAt((a + b) / 2, b)
	e.largo, e.ancho, e.mover = largo, ancho or 1, moverLinea
	moverLinea(e, 0)
	return e
end

local PLANO = CFrame.Angles(0, 0, pi / 2)

local function moverOnda(e, k)
	local d = max(0.1, 2 * e.radio * (1 - (1 - k) ^ 2))
	local pieza = e.pieza
	pieza.Size = vec(0.6, d, d)
	pieza.CFrame = CFrame.new(e.p + (if e.sube then vec(0, e.sube * e.t, 0) else Vector3.zero)) * PLANO
	pieza.Transparency = 0.35 + 0.65 * k
end

function Efectos.onda(donde, radio, color, segundos, adorno, sube)
	local p = punto(donde)
	if p == nil then
		return nil
	end
	local e = nuevo("cilindro", segundos or 0.6, adorno, color)
	if e == nil then
		return nil
	end
	e.p, e.radio, e.sube, e.mover = p, radio or 10, sube, moverOnda
	moverOnda(e, 0)
	return e
end

-- Lightning: four beams from a to b, the three inner points thrown aside at random.
function Efectos.rayo(a, b, color)
	a, b = punto(a), punto(b)
	if a == nil or b == nil then
		return
	end
	local antes = a
	for i = 1, 4 do
		local sigue = b
		if i < 4 then
			sigue = a:Lerp(b, i / 4)
				+ vec(azar:NextNumber(-4.5, 4.5), azar:NextNumber(-4.5, 4.5), azar:NextNumber(-4.5, 4.5))
		end
		Efectos.linea(antes, sigue, 1.1, color or CELESTE, 0.22)
		antes = sigue
	end
end

-- A block thrown from a to b at `rapidez`, with something to do when it lands.
local function moverVuelo(e, k)
	local pieza = e.pieza
	pieza.Size = e.tam
	pieza.CFrame = CFrame.lookAt(e.a:Lerp(e.b, k), e.b + (e.b - e.a))
	pieza.Transparency = 0
end

local function lanzar(a, b, tam, color, rapidez, alTerminar)
	if a == nil or b == nil then
		return nil
	end
	local e = nuevo("bloque", (b - a).Magnitude / rapidez, false, color)
	if e == nil then
		if alTerminar then
			alTerminar()
		end
		return nil
	end
	e.a, e.b, e.tam, e.mover, e.alTerminar = a, b, tam, moverVuelo, alTerminar
	moverVuelo(e, 0)
	return e
end

function Efectos.sacudir(donde, fuerza)
	local p = punto(donde)
	local camara = workspace.CurrentCamera
	local d = 0
	if p and camara then
		d = (camara.CFrame.Position - p).Magnitude
	end
	Efectos.temblor = max(Efectos.temblor, clamp((1 - d / 160) * (fuerza or 0), 0, 1))
end

function Efectos.explosion(donde, tam)
	local p = punto(donde)
	if p == nil then
		return
	end
	tam = tam or 20
	Efectos.destello(p, tam, CALIDO, 0.5)
	Efectos.destello(p, 0.6 * tam, BLANCO, 0.28)
	for i = 1, 4 do
		local a = i * pi / 2 + azar:NextNumber(-0.4, 0.4)
		local v = vec(cos(a), azar:NextNumber(0.3, 1), sin(a)) * (tam * 1.6)
		Efectos.destello(p, tam * 0.3, CALIDO, 0.6, v, true)
	end
	Efectos.sacudir(p, tam / 30)
	tocar(if tam > 30 then "explosionGrande" else "explosion", p, clamp(tam / 20, 0.4, 1.2))
end

function Efectos.activos()
	return #vivos
end

---------------------------------------------------------------------------------------------
-- Where things are drawn: `buscar` (key → place and flight height) comes with each frame.

local buscar = nil

local function marcoDe(clave)
	if buscar == nil or clave == nil then
		return nil, 0
	end
	local l, vuelo = buscar(clave)
	if type(l) == "vector" then
		l = CFrame.new(l)
	end
	if type(l) ~= "table" then
		return nil, 0
	end
	return l, vuelo or 0
end

local function robot(b)
	local e = Config.Equipos[b]
	if e == nil then
		return nil, 1
	end
	local m = marcoDe(e.id)
	return m, llamar(Animador, "escala", e.id) or 1
end

-- A point in side b's robot frame, scaled with the robot.
local function enRobot(b, x, y, z)
	local m, s = robot(b)
	return m and (m * CFrame.new(x * s, y * s, z * s)).Position or nil
end

local function sobre(b, alto)
	local m, s = robot(b)
	return m and m.Position + vec(0, alto * s, 0) or nil
end

local function luz(b)
	return Config.equipo(b).luz
end

local function bandoDe(clave)
	return tonumber(string.match(tostring(clave), "^(%d+)_"))
end

local function tipoDe(clave)
	local unidades = partida:FindFirstChild("Unidades")
	local u = unidades and unidades:FindFirstChild(tostring(clave))
	return u and u:GetAttribute("Tipo") or nil
end

---------------------------------------------------------------------------------------------
-- Missiles on screen by number

local misiles = {} -- numero → { pieza, p, dir, clave, alto, vel, gira, edad, rastro }

local function quitarMisil(numero)
	local m = misiles[numero]
	if m then
		misiles[numero] = nil
		devolver("bloque", m.pieza)
	end
end

local function nuevoMisil(numero, b, p, dir, clave, alto, vel, gira, grande)
	p, dir = punto(p), punto(dir)
	if p == nil or numero == nil then
		return
	end
	quitarMisil(numero)
	if dir == nil or dir.Magnitude < 1e-6 then
		dir = vec(0, 0, -1)
	end
	local pieza = tomar("bloque")
	pieza.Color = luz(b)
	pieza.Size = if grande then vec(2.6, 2.6, 8) else vec(1.4, 1.4, 4)
	pieza.CFrame = CFrame.lookAlong(p, dir)
	pieza.Transparency = 0
	misiles[numero] = {
		pieza = pieza, p = p, dir = dir.Unit, clave = clave, alto = alto or 0, vel = vel or 90,
		gira = gira or 0, edad = 0, rastro = p, color = luz(b), ancho = if grande then 1.6 else 0.8,
	}
	tocar("misil", p)
end

local function moverMisiles(dt)
	local bajo = nivel() == 1
	for numero, m in misiles do
		m.edad += dt
		if m.edad > VIDA_MISIL then
			quitarMisil(numero)
			continue
		end
		local marco, vuelo = marcoDe(m.clave)
		if marco then
			local l = marco.Position
			local y = m.alto
			if l.Y > 5 then
				y = l.Y
			elseif vuelo > 0 then
				y = 13 + vuelo
			end
			local hacia = vec(l.X, y, l.Z) - m.p
			if hacia.Magnitude > 1e-3 then
				m.dir = m.dir:Lerp(hacia.Unit, min(1, m.gira * dt)).Unit
			end
		end
		m.p += m.dir * (m.vel * dt)
		m.pieza.CFrame = CFrame.lookAlong(m.p, m.dir)
		if not bajo and (m.p - m.rastro).Magnitude > 3 then
			Efectos.linea(m.rastro, m.p, m.ancho, m.color, 0.4, true)
			m.rastro = m.p
		end
	end
end

function Efectos.misiles()
	local n = 0
	for _ in misiles do
		n += 1
	end
	return n
end

---------------------------------------------------------------------------------------------
-- Drone swarms around the rival robot while the leader is in the robot's head

local enjambres = {} -- { b, hasta, piezas, tiro, giro }

local function nuevoEnjambre(b, cuantos, segundos)
	local piezas = {}
	for i = 1, cuantos do
		local p = tomar("bloque")
		p.Color = luz(b)
		p.Size = vec(3, 1.2, 3)
		p.Transparency = 0
		piezas[i] = p
	end
	table.insert(enjambres, { b = b, hasta = ahora() + segundos, piezas = piezas, tiro = 0, giro = 0 })
	tocar("poder", sobre(3 - b, 80))
end

local function moverEnjambres(dt)
	local t = ahora()
	local cabeza = partida:GetAttribute("Etapa") == "cabeza"
	for i = #enjambres, 1, -1 do
		local e = enjambres[i]
		local centro, s = robot(3 - e.b)
		if t >= e.hasta or not cabeza or centro == nil then
			for _, p in e.piezas do
				devolver("bloque", p)
			end
			table.remove(enjambres, i)
			continue
		end
		e.giro += dt * 1.4
		local c = centro.Position
		local n = #e.piezas
		for k, p in e.piezas do
			local a = e.giro + k * 2 * pi / n
			p.CFrame = CFrame.new(c + vec(cos(a) * 70 * s, (80 + 10 * sin(t * 3 + k)) * s, sin(a) * 70 * s))
		end
		e.tiro -= dt
		if e.tiro <= 0 then
			e.tiro = 0.12
			local p = e.piezas[azar:NextInteger(1, n)].Position
			local meta = c + vec(azar:NextNumber(-8, 8), azar:NextNumber(50, 80) * s, azar:NextNumber(-8, 8))
			Efectos.linea(p, p:Lerp(meta, 0.5), 0.7, luz(e.b), 0.12, true)
		end
	end
end

---------------------------------------------------------------------------------------------
-- Server events

local function chispas(p, cuantas, color, haciaDonde)
	for _ = 1, cuantas do
		local v = vec(azar:NextNumber(-1, 1), azar:NextNumber(0.2, 1), azar:NextNumber(-1, 1)) * 30
		if haciaDonde then
			v += haciaDonde * 40
		end
		Efectos.destello(p, 2, color or AMARILLO, 0.3, v, true)
	end
end

local function llamas(p, direcciones, tam)
	for i, d in direcciones do
		Efectos.destello(p, tam or 6, if i % 2 == 0 then FLAMA else CALIDO, 0.5, d, i > 1)
	end
end

local function anillo(p, cuantas, rapidez, subida)
	local lista = {}
	for i = 1, cuantas do
		local a = i * 2 * pi / cuantas
		lista[i] = vec(cos(a) * rapidez, subida or 0, sin(a) * rapidez)
	end
	return lista
end

local R = {}

R.arma = function(clave, numero, especial, super, alcance, puntos)
	local a = Armas and Armas.Lista[numero]
	local marco = marcoDe(clave)
	if a == nil or marco == nil then
		return
	end
	alcance = alcance or 30
	local alto = if especial and tipoDe(clave) == "zord" then 22 else 10
	local boca = (marco * CFrame.new(0, alto, -7)).Position
	local frente = marco.LookVector
	local modo = if especial then a.especial else a.ataque
	tocar(a.sonido, boca, if especial then 1.4 else 1)
	if especial and super then
		Efectos.onda(boca, 0.8 * alcance, BLANCO, 0.6)
		Efectos.destello(boca, 36, BLANCO, 0.5)
		tocar("rugido", boca)
	end
	local forma = modo.forma
	if forma == "rayo" then
		local dura = if especial then 0.45 else 0.2
		for _, fin in puntos or {} do
			Efectos.linea(boca, fin, if especial then 4 else 1.6, a.tono, dura)
			Efectos.linea(boca, fin, if especial then 1.6 else 0.6, BLANCO, dura)
			Efectos.destello(fin, if especial then 10 else 5, a.tono, 0.3)
		end
	elseif forma == "arco" then
		local antes = boca
		for _, fin in puntos or {} do
			Efectos.rayo(antes, fin, a.tono)
			antes = fin
		end
	elseif a.id == "fuego" then
		if especial then
			Efectos.onda(boca, alcance, FLAMA, 0.6)
			llamas(boca, anillo(boca, 12, alcance * 1.6, 4))
		else
			local lado = marco.RightVector
			llamas(boca, { frente * 70, frente * 70 + lado * 12, frente * 70 - lado * 12 })
		end
	elseif forma == "area" then
		Efectos.onda(marco.Position + vec(0, 1, 0), alcance, a.tono, 0.6)
		Efectos.sacudir(boca, if a.id == "martillo" then 0.9 else 0.4)
	elseif forma == "cono" then
		chispas(boca + frente * 6, if especial then 5 else 3, a.tono, frente)
		if a.id == "martillo" then
			Efectos.onda(boca + frente * 8 - vec(0, alto - 1, 0), 10, a.tono, 0.4)
		elseif especial then
			Efectos.onda(boca, 0.7 * alcance, a.tono, 0.5)
		end
	end
end

R.tiro = function(clave, fin, grosor, acierta)
	local marco, vuelo = marcoDe(clave)
	fin = punto(fin)
	if marco == nil or fin == nil then
		return
	end
	local color = luz(bandoDe(clave))
	grosor = grosor or 1.2
	if marco.Position.Y > 5 then
		for _, x in { -12, 12 } do
			Efectos.linea((marco * CFrame.new(x, 0, 0)).Position, fin, grosor, color, 0.14)
		end
		tocar("laser", marco.Position, 0.5)
	else
		local desde = (marco * CFrame.new(0, 16 + vuelo, -10)).Position
		Efectos.linea(desde, fin, grosor, color, 0.2)
		Efectos.destello(desde, 3, color, 0.2, nil, true)
		tocar("laser", desde, 0.7)
	end
	if acierta ~= false then
		Efectos.destello(fin, 5, BLANCO, 0.3)
	end
end

R.arsenal = function(b, numero)
	local a = Armas and Armas.Lista[numero]
	local desde = enRobot(b, 24, 70, -14)
	local hasta = sobre(3 - b, 66)
	if a == nil or desde == nil then
		return
	end
	if a.id == "laser" and hasta then
		Efectos.linea(desde, hasta, 7, a.tono, 0.6)
		Efectos.linea(desde, hasta, 3, BLANCO, 0.6)
		Efectos.destello(hasta, 40, a.tono, 0.5)
	elseif a.id == "tesla" and hasta then
		for _ = 1, 3 do
			Efectos.rayo(desde, hasta, a.tono)
		end
		Efectos.destello(hasta, 46, a.tono, 0.5)
	elseif a.id == "fuego" and hasta then
		local d = (hasta - desde).Unit * 160
		local dirs = {}
		for i = 1, 9 do
			dirs[i] = d + vec(azar:NextNumber(-25, 25), azar:NextNumber(-15, 15), azar:NextNumber(-25, 25))
		end
		llamas(desde, dirs, 12)
	elseif a.id == "picos" then
		Efectos.destello(sobre(b, 60), 60, a.tono, 0.6)
	elseif a.id ~= "misiles" and hasta then
		Efectos.explosion(hasta:Lerp(desde, 0.25), 34)
		Efectos.onda(hasta, 60, a.tono, 0.6)
		Efectos.sacudir(hasta, 1.5)
	end
	tocar(a.sonido, desde, 1.8)
end

R.ojos = function(b)
	local hasta = sobre(3 - b, 70)
	if hasta == nil then
		return
	end
	for _, x in { -4, 4 } do
		local ojo = enRobot(b, x, 100, -10)
		if ojo then
			Efectos.linea(ojo, hasta, 3, ROJO, 0.5)
			Efectos.destello(ojo, 8, ROJO, 0.4)
		end
	end
	Efectos.explosion(hasta, 40)
	Efectos.sacudir(hasta, 0.7)
	tocar("tesla", hasta, 1.4)
end

R.drones = function(b, _segundos)
	nuevoEnjambre(b, 5, 8)
end

local ARMA_LIDER = {}
ARMA_LIDER.iman = function(b, rival)
	local p = sobre(b, 60)
	for i = 1, 6 do
		if p then
			Efectos.linea(p + vec(cos(i) * 10, i * 3, sin(i) * 10), rival, 1.4, ROJO, 0.6)
		end
	end
	Efectos.onda(rival, 80, ROJO, 0.7)
end
ARMA_LIDER.prensa = function(_b, rival)
	lanzar(rival + vec(0, 140, 0), rival, vec(40, 20, 40), GRIS, 280, function()
		Efectos.explosion(rival, 60)
		Efectos.sacudir(rival, 1)
	end)
end
ARMA_LIDER.enjambre = function(b)
	nuevoEnjambre(b, 10, 8)
end
ARMA_LIDER.escudo = function(b)
	local p = sobre(b, 50)
	Efectos.onda(p, 90, rgb(205, 127, 50), 0.8)
	Efectos.destello(p, 110, rgb(205, 127, 50), 0.6)
end
ARMA_LIDER.reciclador = function(b, rival)
	local p = sobre(b, 60)
	Efectos.linea(p, rival, 3, VERDE, 0.6)
	Efectos.linea(rival, p, 1.2, BLANCO, 0.6)
	Efectos.destello(p, 50, VERDE, 0.5)
end

R.usaArmaLider = function(b, id)
	local rival = sobre(3 - b, 60)
	if rival == nil then
		return
	end
	local f = ARMA_LIDER[id]
	if f then
		f(b, rival)
	end
	Efectos.destello(rival, 50, luz(b), 0.5)
	tocar("choque", rival, 1.2)
end

R.entrega = function(b, _piezas)
	local p = sobre(b, 30)
	if p == nil then
		return
	end
	Efectos.destello(p, 30, DORADO, 0.8, vec(0, 50, 0))
	Efectos.onda(p, 50, DORADO, 0.6)
	tocar("poder", p)
end

R.tecnica = function(b, numero)
	local p = sobre(b, 40)
	if p == nil then
		return
	end
	Efectos.onda(sobre(b, 2), 70, luz(b), 0.6)
	Efectos.destello(p, 30, BLANCO, 0.4)
	tocar("rugido", p, 1.4)
	local z = Zevozuv and Zevozuv.Lista[numero]
	local rival = sobre(3 - b, 40)
	if z and z.id == "espada" and rival then
		for i = -1, 1 do
			Efectos.linea(p + vec(i * 6, i * 8, 0), rival + vec(i * 6, -i * 8, 0), 2.5, BLANCO, 0.5)
		end
	elseif z and z.id == "condor" then
		local suelo = sobre(b, 3)
		for _, v in anillo(suelo, 6, 60, 8) do
			Efectos.destello(suelo, 16, rgb(190, 170, 140), 0.8, v, true)
		end
	end
end

R.balas = function(b, lado, tiros, conecta)
	tiros = tiros or 1
	local boca = enRobot(b, if lado == "I" then -32 else 32, 66, -50)
	local m, s = robot(3 - b)
	if boca == nil then
		return
	end
	for _ = 1, tiros do
		local fin
		if conecta and m then
			fin = m.Position + vec(azar:NextNumber(-12, 12) * s, azar:NextNumber(30, 90) * s, azar:NextNumber(-12, 12) * s)
		else
			local ojo = enRobot(b, if lado == "I" then -32 else 32, 66, -220)
			fin = ojo + vec(azar:NextNumber(-20, 20), azar:NextNumber(-20, 20), azar:NextNumber(-20, 20))
		end
		Efectos.linea(boca, fin, 0.9, CALIDO, 0.12)
		if conecta then
			Efectos.destello(fin, 5, CALIDO, 0.25, nil, true)
		end
	end
	Efectos.destello(boca, if tiros > 5 then 24 else 14, CALIDO, 0.25)
	tocar(if tiros > 5 then "explosion" else "metal", boca, 1.2)
end

R.gancho = function(b, conecta)
	local mano = enRobot(b, 30, 72, -44)
	if mano == nil then
		return
	end
	local fin = if conecta then sobre(3 - b, 60) else nil
	fin = fin or enRobot(b, 30, 72, -194)
	for _ = 1, 3 do
		Efectos.rayo(mano, fin, CELESTE)
	end
	tocar("tesla", mano, 1.4)
end

R.jabalina = function(b)
	local desde = enRobot(b, 24, 96, -20)
	local hasta = sobre(3 - b, 56)
	if desde == nil or hasta == nil then
		return
	end
	lanzar(desde, hasta, vec(4, 4, 100), DORADO, 420, function()
		Efectos.destello(hasta, 20, DORADO, 0.4)
	end)
	tocar("misil", desde, 1.8)
end

R.magnetismo = function(b)
	local base = sobre(b, 10)
	local rival = sobre(3 - b, 50)
	if base == nil then
		return
	end
	for i = 1, 4 do
		Efectos.onda(base + vec(0, i * 12, 0), 40 - i * 5, CELESTE, 0.8, false, 40)
		if rival then
			Efectos.rayo(base + vec(0, 60, 0), rival, CELESTE)
		end
	end
	tocar("tesla", base, 2)
end

R.impacto = function(numero, p, tam)
	if numero and numero ~= 0 then
		quitarMisil(numero)
	end
	p = punto(p)
	if p then
		Efectos.explosion(p, tam or 9)
		if numero == 0 then
			tocar("golpe", p)
		end
	end
end

R.misil = nuevoMisil

R.muro = function(p)
	p = punto(p)
	if p == nil then
		return
	end
	Efectos.explosion(p, 50)
	Efectos.onda(p, 60, CALIDO, 0.7)
	tocar("choque", p, 1.6)
end

R.explosion = function(p, tam)
	Efectos.explosion(p, tam)
end

R.pisoton = function(p, radio, b)
	Efectos.onda(p, radio or 40, luz(b), 0.7)
	Efectos.sacudir(p, 0.8)
	tocar("choque", p)
end

R.rafaga = function(p, radio)
	Efectos.onda(p, radio or 30, BLANCO, 0.5)
	Efectos.onda(p, (radio or 30) * 0.6, BLANCO, 0.35)
	tocar("volteo", p)
end

R.reparado = function(p, radio)
	p = punto(p)
	if p == nil then
		return
	end
	Efectos.onda(p, radio or 20, VERDE, 0.7)
	for _, v in anillo(p, 6, 8, 30) do
		Efectos.destello(p, 4, VERDE, 0.8, v, true)
	end
	tocar("poder", p)
end

R.cupula = function(p, radio, b)
	Efectos.onda(p, radio or 30, luz(b), 0.8)
	tocar("poder", p, 0.8)
end

R.cargado = function(clave)
	local m = marcoDe(clave)
	if m then
		Efectos.destello(m.Position, 14, CALIDO, 0.5)
		tocar("metal", m.Position)
	end
end

R.parada = function(p)
	Efectos.destello(p, 26, CELESTE, 0.5)
	tocar("martillo", p, 1.3)
end

R.virus = function(p, b)
	Efectos.destello(p, 10, VERDE, 0.5)
	Efectos.destello(p, 6, luz(b), 0.4)
	tocar("tesla", p, 0.5)
end

R.cae = function(p)
	Efectos.destello(p, 34, AMARILLO, 0.6)
	tocar("poder", p)
end
R.agarra = R.cae

R.laser = function(desde, hasta, b, _acierta, montado)
	Efectos.linea(desde, hasta, if montado then 1.6 else 0.7, luz(b), 0.25)
	Efectos.linea(desde, hasta, if montado then 0.6 else 0.25, BLANCO, 0.25)
	Efectos.destello(desde, 2.5, luz(b), 0.2)
	Efectos.destello(hasta, 3, BLANCO, 0.25)
	tocar("tesla", desde, 2.2)
end

R.derriboDuelo = function(p, b)
	Efectos.explosion(p, 12)
	Efectos.onda(p, 14, luz(b), 0.6)
end

R.montar = function(p)
	Efectos.destello(p, 14, DORADO, 0.5)
	Efectos.onda(p, 12, DORADO, 0.6)
	tocar("poder", p)
end
R.zelancito = R.montar

R.escombros = function(p)
	p = punto(p)
	if p == nil then
		return
	end
	for i = 1, 4 do
		local a = i * pi / 2
		Efectos.destello(p, 5, GRIS, 0.9, vec(cos(a) * 12, -40, sin(a) * 12), i > 1)
	end
end

R.recoge = function(p, _b, dorada)
	Efectos.destello(p, 6, if dorada then DORADO else BLANCO, 0.35)
	tocar("metal", p, 1.6)
end

-- Sent with the side alone: the place is that side's scrap robot.
local function dePieza(a, b)
	if type(a) == "vector" then
		return a, b
	end
	local m = marcoDe(tostring(a) .. "_chatarra")
	return m and m.Position, a
end

R.chispazo = function(a, b)
	local p
	p, b = dePieza(a, b)
	Efectos.onda(p, Config.Chatarra.Chispa.alcance, luz(b), 0.5)
	tocar("tesla", p)
end

R.iman = function(a, b)
	local p
	p, b = dePieza(a, b)
	Efectos.onda(p, Config.Chatarra.Iman.alcance, luz(b), 0.8)
	Efectos.onda(p, Config.Chatarra.Iman.alcance * 0.7, ROJO, 0.8)
end

R.nucleo = function(p, b)
	Efectos.destello(p, 12, luz(b), 0.5)
	Efectos.destello(p, 6, BLANCO, 0.3)
	tocar("metal", p, 0.8)
end

R.tuerca = function(p)
	p = punto(p)
	if p == nil then
		return
	end
	lanzar(p + vec(0, 80, 0), p, vec(5, 5, 5), GRIS, 200, function()
		Efectos.explosion(p, 20)
	end)
end

R.chispas = function(p)
	Efectos.destello(p, 7, BLANCO, 0.3)
	Efectos.destello(p, 10, CALIDO, 0.4)
	tocar("zarpazo", p)
end

R.fantasma = function(desde, hasta)
	local c = Config.Comodin.Equipo.luz
	Efectos.destello(desde, 14, c, 0.5)
	Efectos.destello(hasta, 14, c, 0.5)
end

-- The events that have a look of their own.
Efectos.Eventos = R

function Efectos.recibir(tipo, ...)
	local f = R[tipo]
	if f then
		f(...)
		return true
	end
	return false
end

---------------------------------------------------------------------------------------------
-- Every frame

function Efectos.actualizar(dt, buscarLugar)
	buscar = buscarLugar
	Efectos.temblor = max(0, Efectos.temblor - 2.2 * dt)
	local i = 1
	while i <= #vivos do
		local e = vivos[i]
		e.t += dt
		local k = e.t / e.dura
		if k >= 1 then
			terminar(i)
		else
			e.mover(e, k)
			i += 1
		end
	end
	moverMisiles(dt)
	moverEnjambres(dt)
end

return Efectos
