-- The vehicles of the client world: a body for every published unit, moved toward its place and
-- posed from its attributes, with its label and the leaders' crowns; which groups of the giant
-- robots show in each phase; and the fusion, where the zords dock and their robot parts appear.
local Flota = {}

local RS = game:GetService("ReplicatedStorage")
local Compartido = RS:WaitForChild("Shared")
local Cliente = script.Parent
local Config = require(Compartido:WaitForChild("Config"))

local function opcional(carpeta, nombre)
	local m = carpeta:FindFirstChild(nombre)
	return m and require(m) or nil
end
local Animador = opcional(Cliente, "Animador")
local Efectos = opcional(Cliente, "Efectos")
local Calidad = opcional(Cliente, "Calidad")
local Vehiculos = opcional(Compartido, "Vehiculos")
local Movimiento = opcional(Compartido, "Movimiento")
local Laberinto = opcional(Compartido, "Laberinto")
local Armas = opcional(Compartido, "Armas")

-- The lava floor is drawn by another client module; it is looked up when first needed.
local Lava = nil
local function lava()
	if Lava == nil then
		Lava = opcional(Cliente, "Lava") or false
	end
	return Lava or nil
end

if Calidad ~= nil and Vehiculos ~= nil and type(Calidad.alCambiar) == "function" then
	Calidad.alCambiar(Vehiculos.alCalidad)
	if Calidad.nivel == 1 then
		Vehiculos.alCalidad(1)
	end
end

local partida = RS:WaitForChild("Partida")
local carpetaRobots = workspace:WaitForChild("Robots")

local carpeta = workspace:FindFirstChild("Flota")
if carpeta == nil then
	carpeta = Instance.new("Folder")
	carpeta.Name = "Flota"
	carpeta.Parent = workspace
end

local FUSION_DURA = Config.Fases.fusion.dura
local VUELO = 1.3 -- seconds a zord flies to its place before it docks
local NUEVOS_POR_CUADRO = 2 -- vehicle bodies built per frame
local VUELO_ALTO = Config.Clases.aereo.Vuelo.altura -- how high a flying zord is drawn

local faseRobots = nil -- the phase `robots` last applied
local llegados = {} -- side → group index → docked in this fusion
local vuelos = {} -- side → group index → { desde } of the zord flying to dock
local sinUnidad = {} -- unit key → a zord body built for the fusion alone
local destellos = {} -- { parte, vida, total }

local function llamar(m, f, ...)
	if m ~= nil and type(m[f]) == "function" then
		return m[f](...)
	end
	return nil
end

local function formatoDe(bando)
	local r = carpetaRobots:FindFirstChild(Config.Equipos[bando].id)
	local f = r and r:GetAttribute("Formato") or partida:GetAttribute("Formato")
	return if Config.Formatos[f] then f else 4
end

local function todos(visible)
	for bando = 1, 2 do
		for _, rol in Config.Roles do
			llamar(Animador, "mostrar", bando, rol.id, visible)
		end
	end
end

-- The order in which group `i` of `n` docks, the robot built from the bottom up: with two the
-- lower zord (group 1: legs and hip) comes first; otherwise group 2 (the legs) comes first, group
-- 1 (the torso) second and the rest in their order.
function Flota.turno(i, n)
	if n == 2 then
		return i - 1
	elseif i == 2 then
		return 0
	elseif i == 1 then
		return 1
	end
	return i - 1
end

-- Seconds after the fusion starts at which group `i` of `n` docks.
function Flota.llegada(i, n)
	local espacio = math.min(1.5, 4.7 / (n - 1))
	return 0.9 + Flota.turno(i, n) * espacio + VUELO
end

local function destello(lugar, diametro, color)
	local p = Instance.new("Part")
	p.Name = "Destello"
	p.Shape = Enum.PartType.Ball
	p.Size = Vector3.new(diametro, diametro, diametro)
	p.CFrame = CFrame.new(lugar)
	p.Color = color
	p.Material = Enum.Material.Neon
	p.Anchored = true
	p.CanCollide = false
	p.CanTouch = false
	p.CanQuery = false
	p.CastShadow = false
	p.Parent = carpeta
	table.insert(destellos, { parte = p, vida = 0.5, total = 0.5 })
end

local function apagarDestellos(dt)
	local quedan = {}
	for _, d in destellos do
		d.vida -= dt
		if d.vida <= 0 then
			d.parte:Destroy()
		else
			d.parte.Transparency = 1 - d.vida / d.total
			table.insert(quedan, d)
		end
	end
	destellos = quedan
end

-- Which robot groups show for the phase: in "fusion" they wake hidden and the fusion shows them
-- group by group; in "tanques" and "zords" they sleep hidden; otherwise everything shows.
function Flota.robots(fase)
	if fase == faseRobots then
		return
	end
	faseRobots = fase
	for _, v in sinUnidad do
		v.cuerpo.modelo:Destroy()
	end
	table.clear(sinUnidad)
	if fase == "fusion" then
		llegados = { {}, {} }
		vuelos = { {}, {} }
		llamar(Animador, "dormir", false)
		todos(false)
	elseif fase == "tanques" or fase == "zords" then
		llamar(Animador, "dormir", true)
		todos(false)
	else
		llamar(Animador, "dormir", false)
		todos(true)
	end
end

---------------------------------------------------------------------------------------------
-- Vehicles

local jugador = game:GetService("Players").LocalPlayer
local unidades = {} -- unit name → vehicle on screen
local cuadro = 0
local rocasNivel = nil -- the door level whose rock cover the prediction uses
local VELOCIDAD = {
	tanque = Config.Tanque.Velocidad,
	zord = Config.Zord.Velocidad,
	caza = Config.Caza.Velocidad,
	chatarrero = Config.Chatarrero.Velocidad,
}
local GIRO_CAZA = Config.Caza.Giro
local CORONA = { zord = 22, caza = 6, chatarrero = 14 }
local ANILLO = { zord = 34, caza = 24 }
local PUNTAS = { Color3.fromRGB(255, 70, 90), Color3.fromRGB(80, 220, 255) }
local ORO = Color3.fromRGB(255, 200, 60)

local META_MARCO = getmetatable(CFrame.identity)
local Cuerpo_VERTICAL = CFrame.Angles(0, 0, math.rad(90))
local aire, ponerFuego, ponerBurbuja, disfrazar
local AMARILLO = Color3.fromRGB(255, 230, 60)

local function claveDe(u)
	return `{u:GetAttribute("Tipo")}|{u:GetAttribute("Arma")}|{u:GetAttribute("Animal")}|{u:GetAttribute("Equipo")}`
end

local function rolDe(numero)
	local r = Config.Roles[numero]
	return r and r.id or Config.Roles[1].id
end

local function soldada(base, donde, props)
	local p = Instance.new("Part")
	p.Anchored = false
	p.Massless = true
	p.CanCollide = false
	p.CanTouch = false
	p.CanQuery = false
	p.CastShadow = false
	for k, x in props do
		p[k] = x
	end
	p.Parent = base.Parent
	local union = Instance.new("Weld")
	union.Name = "Union"
	union.Part0 = base
	union.C0 = donde
	union.Part1 = p
	union.Parent = p
	return p
end

-- The leader's crown: a gold ring with five points, neon tips, and a ring on the ground.
local function coronar(v)
	local alto = CORONA[v.tipo] or 9
	local raiz = v.cuerpo.raiz
	local sobre = CFrame.new(0, alto, 0)
	soldada(raiz, sobre * Cuerpo_VERTICAL, { Name = "Corona", Shape = Enum.PartType.Cylinder,
		Size = Vector3.new(1.2, 5, 5), Color = ORO, Material = Enum.Material.Metal })
	for k = 0, 4 do
		local a = k * 2 * math.pi / 5
		local donde = sobre * CFrame.Angles(0, a, 0) * CFrame.new(0, 1.2, 2.2)
		soldada(raiz, donde, { Name = "Corona", Size = Vector3.new(0.8, 1.6, 0.8), Color = ORO,
			Material = Enum.Material.Metal })
		soldada(raiz, donde * CFrame.new(0, 1.1, 0), { Name = "Corona", Shape = Enum.PartType.Ball,
			Size = Vector3.new(0.8, 0.8, 0.8), Color = PUNTAS[k % 2 + 1], Material = Enum.Material.Neon })
	end
	local ancho = ANILLO[v.tipo] or 18
	v.anilloSuelo = soldada(raiz, CFrame.new(0, -v.cuerpo.altura + 0.2, 0) * Cuerpo_VERTICAL, { Name = "Anillo",
		Shape = Enum.PartType.Cylinder, Size = Vector3.new(0.2, ancho, ancho), Color = ORO,
		Material = Enum.Material.Neon, Transparency = 0.45 })
end

local function textoDe(u, dato)
	local equipo = u:GetAttribute("Equipo")
	local marca = if u:GetAttribute("Lider") == true then "👑 " elseif equipo == 3 then "🃏 " else ""
	local dueno = u:GetAttribute("Dueno")
	local quien = nil
	if dueno ~= nil then
		local p = game:GetService("Players"):GetPlayerByUserId(dueno)
		quien = p and p.DisplayName or nil
	end
	if quien == nil then
		quien = "🤖 " .. (Config.nombreBot(equipo or 1, u:GetAttribute("Rol") or 1) or rolDe(u:GetAttribute("Rol")))
	end
	local arma = dato.arma and dato.arma.icono or ""
	local clase = ""
	if u:GetAttribute("Tipo") == "zord" then
		local z = Config.Zords[rolDe(u:GetAttribute("Animal") or u:GetAttribute("Rol"))]
		local c = z and Config.Clases[z[4]]
		clase = c and c.icono or ""
	end
	return `{marca}{quien} {arma}{clase}`
end

local function rotular(v, u)
	local bb = Instance.new("BillboardGui")
	bb.Name = "Rotulo"
	bb.Size = UDim2.new(16, 0, 3.4, 0)
	bb.StudsOffsetWorldSpace = Vector3.new(0, if v.tipo == "zord" then 24 else 10, 0)
	bb.MaxDistance = 400
	local texto = Instance.new("TextLabel")
	texto.Name = "Texto"
	texto.Size = UDim2.fromScale(1, 0.7)
	texto.BackgroundTransparency = 1
	texto.TextScaled = true
	texto.TextColor3 = v.equipo.luz
	texto.TextStrokeTransparency = 0.3
	texto.Parent = bb
	local fondo = Instance.new("Frame")
	fondo.Name = "Barra"
	fondo.Position = UDim2.fromScale(0.1, 0.75)
	fondo.Size = UDim2.fromScale(0.8, 0.2)
	fondo.BackgroundColor3 = Color3.fromRGB(20, 20, 24)
	fondo.Parent = bb
	local lleno = Instance.new("Frame")
	lleno.Name = "Vida"
	lleno.Size = UDim2.fromScale(1, 1)
	lleno.BackgroundColor3 = v.equipo.luz
	lleno.Parent = fondo
	bb.Parent = v.cuerpo.raiz
	v.rotulo, v.texto, v.vida = bb, texto, lleno
end

local function nuevoVehiculo(u)
	local tipo = u:GetAttribute("Tipo")
	local equipoNum = u:GetAttribute("Equipo")
	local equipo = Config.Equipos[equipoNum] or (equipoNum == 3 and Config.Comodin.Equipo) or Config.Equipos[1]
	local lugar = u:GetAttribute("Lugar")
	if type(tipo) ~= "string" or getmetatable(lugar) ~= META_MARCO then
		return nil
	end
	local rol = rolDe(u:GetAttribute("Animal") or u:GetAttribute("Rol"))
	local armaId = u:GetAttribute("Arma")
	local cuerpo = Vehiculos.construir(tipo, equipo, rol, lugar, armaId)
	cuerpo.modelo.Name = u.Name
	cuerpo.modelo.Parent = carpeta
	local v = {
		objeto = u,
		clave = claveDe(u),
		cuerpo = cuerpo,
		tipo = tipo,
		equipo = equipo,
		rol = rol,
		lugar = lugar,
		vueltas = u:GetAttribute("Vueltas"),
		e = { t = 0, tiempo = 0, distancia = 0, paso = 0, marcha = 0, gesto = 0, banco = 0, combo = 0, guardia = 0 },
		acumulado = 0,
		caido = false,
		hundido = 0,
		vuelo = 0,
		textoVisto = nil,
		vidaVista = nil,
	}
	local armas = opcional(Compartido, "Armas")
	v.arma = armas and armas.PorId and armas.PorId[armaId] or nil
	rotular(v, u)
	if u:GetAttribute("Lider") == true then
		coronar(v)
	end
	destello(lugar.Position + Vector3.new(0, 5, 0), if tipo == "zord" then 46 else 22, Config.RolPorId[rol].tono)
	return v
end

local function quitarVehiculo(nombre)
	local v = unidades[nombre]
	if v then
		v.cuerpo.modelo:Destroy()
		unidades[nombre] = nil
	end
end

local function mostrarPiezas(modelo, prefijo, cuantas)
	for i = 1, 8 do
		local p = modelo:FindFirstChild(prefijo .. i)
		if p then
			p.Transparency = if i <= cuantas then 0 else 1
		end
	end
end

local function desdeAt(u, nombre, t)
	local x = u:GetAttribute(nombre)
	return if type(x) == "number" then t - x else nil
end

-- Air moves as an offset of the body: a ship's roll, a zord's jump, a fling with a flip.
function aire(u, t)
	local marco = CFrame.identity
	local s = desdeAt(u, "Esquiva", t)
	if s and s >= 0 and s < Config.Caza.Esquiva then
		marco *= CFrame.Angles(0, 0, 4 * math.pi * s / Config.Caza.Esquiva)
	end
	s = desdeAt(u, "Salto", t)
	local dura = Config.Zord.Salto.dura
	if s and s >= 0 and s < dura then
		marco = CFrame.new(0, math.sin(math.pi * s / dura) * 34, 0) * marco
	end
	s = desdeAt(u, "Vuela", t)
	if s and s >= 0 and s < 0.75 then
		local w = s / 0.75
		marco = CFrame.new(0, math.sin(math.pi * w) * 20, 0) * CFrame.Angles(2 * math.pi * w, 0, 0) * marco
	end
	return marco
end

function ponerFuego(v, si)
	if si and v.fuego == nil then
		local f = Instance.new("Fire")
		f.Name = "Fuego"
		f.Size = if v.tipo == "zord" then 22 else 12
		f.Heat = 14
		f.Parent = v.cuerpo.raiz
		v.fuego = f
	elseif not si and v.fuego ~= nil then
		v.fuego:Destroy()
		v.fuego = nil
	end
end

function ponerBurbuja(v, si)
	if si and v.burbuja == nil then
		v.burbuja = soldada(v.cuerpo.raiz, CFrame.new(0, 14 - v.cuerpo.altura, 0), { Name = "Burbuja",
			Shape = Enum.PartType.Ball, Size = Vector3.new(40, 40, 40), Color = v.equipo.luz,
			Material = Enum.Material.ForceField, Transparency = 0.3 })
	elseif not si and v.burbuja ~= nil then
		v.burbuja:Destroy()
		v.burbuja = nil
	end
end

function disfrazar(v, si)
	if si == (v.disfrazado == true) then
		return
	end
	v.disfrazado = si
	v.originales = v.originales or {}
	for _, p in v.cuerpo.modelo:GetChildren() do
		if p:FindFirstChild("Union") and p.Name ~= "Burbuja" then
			if si then
				v.originales[p] = p.Transparency
				p.Transparency = math.max(p.Transparency, 0.7)
			elseif v.originales[p] ~= nil then
				p.Transparency = v.originales[p]
			end
		end
	end
	if not si then
		v.originales = {}
	end
end

---------------------------------------------------------------------------------------------
-- Own-vehicle prediction: the person's vehicle answers the stick at once and is pulled back
-- toward the place the server publishes.

local exp, sqrt, atan2, asin = math.exp, math.sqrt, math.atan2, math.asin
local LEJOS = 60 -- a prediction this far from the server's place jumps to it

local function hasta(u, nombre, t, dura)
	local x = u:GetAttribute(nombre)
	return type(x) == "number" and t >= x and t < x + dura
end

local function vigente(u, nombre, t)
	local x = u:GetAttribute(nombre)
	return type(x) == "number" and t < x
end

-- The prediction state from a published frame.
local function estadoDe(lugar)
	local p, f = lugar.Position, lugar.LookVector
	return {
		x = p.X, y = p.Y, z = p.Z,
		giro = atan2(-f.X, -f.Z),
		sube = asin(math.clamp(f.Y, -1, 1)),
		vel = 0, vx = 0, vy = 0, vz = 0,
	}
end

-- The ground vehicle's speed factor: the animal's (the leader's zord faster), the weapon's, or
-- 1 for the scrap robot; flying zords go faster.
local function rapidezDe(v, u)
	local tipo = v.tipo
	local k = 1
	if tipo == "zord" then
		local z = Config.Zords[v.rol]
		k = z and z[2] or 1
		if u:GetAttribute("Lider") == true then
			k *= Config.Lider.Velocidad
		end
		if u:GetAttribute("Volando") == true then
			k *= Config.Clases.aereo.Vuelo.rapidez
		end
	elseif tipo == "tanque" then
		local a = Armas and Armas.PorId and Armas.PorId[u:GetAttribute("Arma")]
		k = a and a.rapidez or 1
	end
	return k
end

local function acercar(p, meta, k)
	p.x += (meta.X - p.x) * k
	p.y += (meta.Y - p.y) * k
	p.z += (meta.Z - p.z) * k
end

-- One step of the local flight or drive of one's own vehicle; returns the frame to draw.
local function predecir(v, u, meta, dt, t, control)
	local p = v.propio
	local objetivo = meta.Position
	if p ~= nil and vector.magnitude(Vector3.new(objetivo.X - p.x, objetivo.Y - p.y, objetivo.Z - p.z)) > LEJOS then
		-- Too far to pull back (a cover the server went around, a push): start again there.
		p = nil
	end
	if p == nil then
		p = estadoDe(meta)
		v.propio = p
	end
	local datos = Movimiento.Datos[v.tipo]
	local avance, lado = control.avance or 0, control.lado or 0
	if v.tipo == "caza" then
		local mira = control.mira
		local giro, sube = nil, nil
		if mira ~= nil and mira.activo then
			giro, sube = mira.giro, mira.sube
		end
		local empuje = if hasta(u, "Impulso", t, datos.DuraImpulso) then datos.Impulso else nil
		Movimiento.volar(p, datos, avance, lado, giro, sube, empuje, dt)
		local d = vector.magnitude(Vector3.new(objetivo.X - p.x, objetivo.Y - p.y, objetivo.Z - p.z))
		acercar(p, objetivo, 1 - exp(-(if d > 24 then 6 else 1.2) * dt))
		return CFrame.new(p.x, p.y, p.z) * CFrame.Angles(0, p.giro, 0) * CFrame.Angles(p.sube, 0, 0)
	end
	local rapidez
	rapidez, avance, lado = Movimiento.estado(t, u:GetAttribute("Aturdido"), u:GetAttribute("Lento"),
		rapidezDe(v, u), avance, lado)
	local aturdido = vigente(u, "Aturdido", t)
	local empuje = nil
	if hasta(u, "Salto", t, Config.Zord.Salto.dura) then
		empuje = Config.Zord.Salto.avance
	elseif hasta(u, "Picada", t, Config.Clases.aereo.Picada.dura) then
		empuje = Config.Clases.aereo.Picada.avance
	elseif hasta(u, "Impulso", t, datos.DuraImpulso) and not aturdido then
		empuje = datos.Impulso
	end
	local pilares = control.fase == "tanques" and Laberinto ~= nil and Laberinto.activo
	Movimiento.avanzar(p, datos, rapidez, avance, lado, empuje, pilares, dt)
	local d = sqrt((objetivo.X - p.x) ^ 2 + (objetivo.Z - p.z) ^ 2)
	acercar(p, objetivo, 1 - exp(-(if d > 18 then 6 else 1.2) * dt))
	local f = meta.LookVector
	p.giro = Movimiento.envolver(p.giro + Movimiento.envolver(atan2(-f.X, -f.Z) - p.giro) * (1 - exp(-1.5 * dt)))
	p.y = if control.fase == "tanques" and Laberinto ~= nil then Laberinto.altura(p.x, p.z) else 0
	return CFrame.new(p.x, p.y, p.z) * CFrame.Angles(0, p.giro, 0)
end

local function moverVehiculo(v, dt, t, control)
	local u = v.objeto
	local meta = u:GetAttribute("Lugar")
	if getmetatable(meta) ~= META_MARCO then
		meta = v.lugar
	end
	local vueltas = u:GetAttribute("Vueltas")
	local antes = v.lugar
	local propio = control ~= nil and Movimiento ~= nil
	if vueltas ~= v.vueltas then
		-- A respawn: straight to the new place, never sliding across the arena.
		v.vueltas = vueltas
		if v.caido then
			destello(meta.Position + Vector3.new(0, 5, 0), 22, Config.RolPorId[v.rol].tono)
		end
		v.lugar = meta
		v.propio = nil
		antes = meta
	elseif propio and (u:GetAttribute("Vida") or 1) > 0 then
		v.lugar = predecir(v, u, meta, dt, t, control)
	else
		v.propio = nil
		v.lugar = antes:Lerp(meta, 1 - math.exp(-12 * dt))
	end
	local muerto = (u:GetAttribute("Vida") or 1) <= 0
	v.caido = muerto
	local raiz = v.cuerpo.raiz
	if muerto then
		v.propio = nil
		raiz.CFrame = CFrame.new(v.lugar.X, -900, v.lugar.Z)
		ponerFuego(v, false)
		ponerBurbuja(v, false)
		return
	end

	-- Animation inputs.
	local e = v.e
	e.t += dt
	e.tiempo = e.t
	local mov = v.lugar.Position - antes.Position
	local adelante = mov:Dot(antes.LookVector)
	e.distancia += adelante
	local rapidez = if dt > 0 then math.abs(adelante) / dt else 0
	local objetivo = math.clamp(rapidez / (VELOCIDAD[v.tipo] or 60), 0, 1)
	e.paso = if e.paso < objetivo then math.min(objetivo, e.paso + 8 * dt) else math.max(objetivo, e.paso - 8 * dt)
	e.marcha = e.paso
	if v.tipo == "caza" and dt > 0 then
		local _, y0 = antes:ToOrientation()
		local _, y1 = v.lugar:ToOrientation()
		local giro = ((y1 - y0 + math.pi) % (2 * math.pi) - math.pi) / dt
		local banco = math.clamp(giro / GIRO_CAZA, -1, 1)
		e.banco += (banco - e.banco) * math.min(1, 6 * dt)
	end
	local golpe = u:GetAttribute("Golpe")
	local g = if type(golpe) == "number" then t - golpe else 100
	e.gesto = if g < 0 or g >= 0.45 then 0 elseif g < 0.1 then g / 0.1 else 1 - (g - 0.1) / 0.35
	e.combo = u:GetAttribute("Combo") or 0
	local guardia = u:GetAttribute("Guardia")
	e.guardia = if type(guardia) == "number" and guardia > t then 1 else 0

	-- Flight height of a flying zord; a zord low on the floor, not jumping or diving, where
	-- the floor gave way sinks and burns.
	if v.tipo == "zord" then
		local alto = if u:GetAttribute("Volando") == true then VUELO_ALTO else 0
		v.vuelo = if v.vuelo < alto then math.min(alto, v.vuelo + 75 * dt) else math.max(alto, v.vuelo - 75 * dt)
		local Lv = lava()
		local enLava = false
		if Lv and type(Lv.quema) == "function" and u:GetAttribute("Volando") ~= true and v.vuelo < 1 then
			local saltando = hasta(u, "Salto", t, Config.Zord.Salto.dura)
				or hasta(u, "Picada", t, Config.Clases.aereo.Picada.dura)
			enLava = not saltando and Lv.quema(v.lugar.X, v.lugar.Z) == true
		end
		local meta = if enLava then 1 else 0
		v.hundido += math.clamp(meta - v.hundido, -5 * dt, 5 * dt)
	end

	local sube = 0
	if Vehiculos.animar then
		sube = Vehiculos.animar(v.cuerpo, e) or 0
	end
	raiz.CFrame = v.lugar * CFrame.new(0, v.cuerpo.altura + sube + v.vuelo - v.hundido * 8, 0) * aire(u, t)

	-- Stunned: small yellow sparks circling over the body.
	local aturdido = u:GetAttribute("Aturdido")
	if type(aturdido) == "number" and aturdido > t and e.t >= (v.estrella or 0) then
		v.estrella = e.t + 0.12
		local a = e.t * 9
		local alto = (if v.tipo == "zord" then 32 else 17) + v.vuelo
		destello(v.lugar.Position + Vector3.new(6 * math.cos(a), alto, 6 * math.sin(a)), 1.6, AMARILLO)
	end

	-- The disguised wildcard is mostly see-through.
	local disfraz = u:GetAttribute("Disfraz")
	disfrazar(v, type(disfraz) == "number" and disfraz > t)

	-- Burning, guard bubble.
	local quema = u:GetAttribute("Quema")
	ponerFuego(v, (type(quema) == "number" and quema > t) or v.hundido > 0.05)
	local cubierto = u:GetAttribute("Cubierto")
	ponerBurbuja(v, e.guardia > 0 or (type(cubierto) == "number" and cubierto > t))

	if v.tipo == "chatarrero" then
		mostrarPiezas(v.cuerpo.modelo, "Cubo", math.clamp(math.floor(u:GetAttribute("Carga") or 0), 0, 8))
	elseif v.tipo == "caza" then
		local barril = v.cuerpo.modelo:FindFirstChild("Barril")
		if barril then
			barril.Transparency = if u:GetAttribute("Carga") == true then 0 else 1
		end
	end
end

local function rotuloAlDia(v)
	local u = v.objeto
	local texto = textoDe(u, v)
	if texto ~= v.textoVisto then
		v.textoVisto = texto
		v.texto.Text = texto
	end
	local vida, maximo = u:GetAttribute("Vida") or 0, u:GetAttribute("VidaMax") or 1
	local k = math.clamp(vida / math.max(1, maximo), 0, 1)
	if k ~= v.vidaVista then
		v.vidaVista = k
		v.vida.Size = UDim2.fromScale(k, 1)
	end
	v.rotulo.Enabled = not v.caido
end

-- Every frame outside the fusion: bodies for the published units, moved and posed. `avance`
-- and `lado` are the stick last sent and `mira` the ship's sight: one's own vehicle follows
-- them at once.
function Flota.actualizar(dt, fase, avance, lado, mira)
	apagarDestellos(dt)
	if Vehiculos == nil or type(Vehiculos.construir) ~= "function" then
		return
	end
	cuadro += 1
	if fase == "tanques" and Laberinto ~= nil then
		-- The maze as the server has it, for the prediction.
		local formato = partida:GetAttribute("Formato")
		if Config.Formatos[formato] and Laberinto.formato ~= formato then
			Laberinto.armar(formato)
		end
		Laberinto.nivel = partida:GetAttribute("Puertas") or 0
		Laberinto.activo = true
	elseif fase == "zords" and Movimiento ~= nil then
		-- The rock cover of the lava stage at the open level, for the prediction.
		local Plataformas = opcional(Compartido, "Plataformas")
		local nivel = partida:GetAttribute("Puertas") or 0
		if Plataformas ~= nil and type(Plataformas.rocasEn) == "function" and rocasNivel ~= nivel then
			rocasNivel = nivel
			Movimiento.rocas = Plataformas.rocasEn(nivel)
		end
	end
	if fase ~= "zords" then
		rocasNivel = nil
	end
	local control = { fase = fase, avance = avance, lado = lado, mira = mira }
	local carpetaUnidades = partida:FindFirstChild("Unidades")
	local vistas = {}
	local t = workspace:GetServerTimeNow()
	local camara = workspace.CurrentCamera and workspace.CurrentCamera.CFrame.Position or Vector3.zero
	local lista = if carpetaUnidades then carpetaUnidades:GetChildren() else {}
	-- A stage starts with every vehicle new at once: building them all in one frame would
	-- stall it, so a few are built per frame, the player's own first.
	local nuevos = 0
	for i, u in lista do
		if u:GetAttribute("Dueno") == jugador.UserId and i > 1 then
			lista[1], lista[i] = u, lista[1]
			break
		end
	end
	for _, u in lista do
		local nombre = u.Name
		vistas[nombre] = true
		local v = unidades[nombre]
		local otro = v ~= nil and v.clave ~= claveDe(u)
		if v == nil or otro then
			if nuevos < NUEVOS_POR_CUADRO then
				nuevos += 1
				if otro then
					quitarVehiculo(nombre)
				end
				v = nuevoVehiculo(u)
				unidades[nombre] = v
			else
				v = nil -- an old body stays, still, until its turn
			end
		end
		if v then
			-- Far vehicles animate every other frame with the time of both.
			local propio = u:GetAttribute("Dueno") == jugador.UserId
			v.acumulado += dt
			local lejos = (v.lugar.Position - camara).Magnitude > 130
			-- A respawn or a fall shows at once even when far.
			local cambia = u:GetAttribute("Vueltas") ~= v.vueltas or ((u:GetAttribute("Vida") or 1) <= 0) ~= v.caido
			if propio or cambia or not lejos or (cuadro + #nombre) % 2 == 0 then
				moverVehiculo(v, v.acumulado, t, if propio then control else nil)
				v.acumulado = 0
			end
			rotuloAlDia(v)
		end
	end
	for nombre in unidades do
		if not vistas[nombre] then
			quitarVehiculo(nombre)
		end
	end
end

---------------------------------------------------------------------------------------------
-- Fusion

-- Where a zord with no body starts its flight: 120 up and 250 out on its team's side.
local function salidaFusion(bando, i)
	local lado = Config.Equipos[bando].lado or 1
	local desde = CFrame.Angles(0, (i - 3.5) * 0.35, 0) * Vector3.new(0, 120, 250 * lado)
	return CFrame.lookAt(desde, Vector3.new(0, 120, 0))
end

-- The zord of group `i` of side `bando`: its unit key and its body, built when missing.
local function quitarSuelto(clave)
	local v = sinUnidad[clave]
	if v then
		v.cuerpo.modelo:Destroy()
		sinUnidad[clave] = nil
	end
end

local function zordDe(bando, i, roles)
	local numero = Config.RolPorId[roles[1]].numero
	local clave = bando .. "_" .. numero
	local v = unidades[clave] or sinUnidad[clave]
	if v and v.tipo == "zord" then
		return clave, v
	end
	if Vehiculos == nil or type(Vehiculos.construir) ~= "function" then
		return clave, nil
	end
	local base = salidaFusion(bando, i)
	local equipo = Config.Equipos[bando]
	local cuerpo = Vehiculos.construir("zord", equipo, roles[1], base * CFrame.new(0, -15, 0), Config.RolPorId[roles[1]].arma)
	cuerpo.modelo.Name = clave
	cuerpo.modelo.Parent = carpeta
	v = { tipo = "zord", cuerpo = cuerpo, lugar = base, caido = false, vuelo = 0 }
	sinUnidad[clave] = v
	return clave, v
end

-- During "fusion": each zord flies its last 1.3 s to the bone of its group, arcing and
-- spinning; on arrival the robot's pieces of that group appear and the zord is gone.
function Flota.fusionar(dt)
	apagarDestellos(dt)
	local fin = partida:GetAttribute("Hasta")
	if type(fin) ~= "number" then
		return
	end
	local t = workspace:GetServerTimeNow() - (fin - FUSION_DURA)
	for bando = 1, 2 do
		local grupos = Config.Formatos[formatoDe(bando)].zords
		llegados[bando] = llegados[bando] or {}
		vuelos[bando] = vuelos[bando] or {}
		for i, roles in grupos do
			local llega = Flota.llegada(i, #grupos)
			if not llegados[bando][i] and t >= llega - VUELO then
				local clave, v = zordDe(bando, i, roles)
				local vuelo = vuelos[bando][i]
				if vuelo == nil and v then
					-- Leaves from where it was drawn, higher when it had fallen.
					local desde = v.cuerpo.raiz.CFrame
					if v.caido then
						desde = CFrame.new(v.lugar.X, v.lugar.Y + 60 + v.cuerpo.altura, v.lugar.Z) * v.lugar.Rotation
					end
					vuelo = { desde = desde }
					vuelos[bando][i] = vuelo
					if v.rotulo then
						v.rotulo.Enabled = false
					end
					ponerFuego(v, false)
					ponerBurbuja(v, false)
				end
				local donde = llamar(Animador, "parte", bando, roles[1])
				if t >= llega then
					llegados[bando][i] = true
					for _, rol in roles do
						llamar(Animador, "mostrar", bando, rol, true)
					end
					quitarVehiculo(clave)
					quitarSuelto(clave)
					if donde then
						destello(donde.Position, 60, Config.RolPorId[roles[1]].tono)
					end
					if Efectos ~= nil then
						Efectos.temblor = math.max(Efectos.temblor or 0, 0.5)
					end
				elseif v and vuelo then
					local f = math.clamp((t - (llega - VUELO)) / VUELO, 0, 1)
					local k = f * f * (3 - 2 * f)
					local hacia = donde or vuelo.desde
					local p = vuelo.desde.Position:Lerp(hacia.Position, k) + Vector3.new(0, 45 * math.sin(math.pi * f), 0)
					local giro = vuelo.desde.Rotation:Lerp(hacia.Rotation, k)
					v.cuerpo.raiz.CFrame = CFrame.new(p) * giro * CFrame.Angles(0, 4 * math.pi * k, 0)
				end
			end
		end
	end
end

-- One's own living unit on screen, with its name.
function Flota.propia()
	for nombre, v in unidades do
		if not v.caido and v.objeto:GetAttribute("Dueno") == jugador.UserId then
			return v, nombre
		end
	end
	return nil
end

-- Where rival living vehicles can be hit: ships at their place, zords 13 up, others 6 up.
function Flota.blancos(bando)
	local lista = {}
	for _, v in unidades do
		local equipo = v.objeto:GetAttribute("Equipo")
		if not v.caido and equipo ~= bando then
			local alto = if v.tipo == "caza" then 0 elseif v.tipo == "zord" then 13 + v.vuelo else 6
			table.insert(lista, v.lugar.Position + Vector3.new(0, alto, 0))
		end
	end
	return lista
end

-- Whether some living bot-driven vehicle of side `bando` exists; only the leader's ship counts
-- with `lider`.
function Flota.hayLibre(bando, lider)
	for nombre, v in unidades do
		local u = v.objeto
		if not v.caido and u:GetAttribute("Equipo") == bando and u:GetAttribute("Dueno") == nil then
			if not lider or nombre == bando .. "_lider" then
				return true
			end
		end
	end
	return false
end

-- The drawn place of a unit and its flight height.
function Flota.lugar(clave)
	local v = unidades[clave]
	if v == nil then
		return nil, 0
	end
	return v.lugar, v.vuelo
end

-- Every unit on screen: name → its drawn body's model.
function Flota.todas()
	local lista = {}
	for nombre, v in unidades do
		lista[nombre] = v.cuerpo.modelo
	end
	return lista
end

return Flota
